// GameController: the classic match's parts. The scene plays the mode chosen last on the title; in a
// classic match ClassicRecords keeps the match in its own record, the round frame shows the month and
// both totals, each month's result is followed by the table of the months so far, and the match's end by
// the final table, from which the scene returns to the title.
#include "data/SaveDataManager.h"
#include "game/GameController.h"
#include "game/GameSceneServices.h"
#include "game/KoikoiUi.h"
#include "game/classic/ClassicTable.h"

namespace koikoi {

bool GameController::LoadClassic(OpponentKind newOpponent) {
    const ClassicSaveData& stored = SaveDataManager::Instance().ClassicData();
    _classic = std::make_unique<ClassicRecords>(_services.clock ? _services.clock
                                                                : ClassicRecords::Clock(GameRecords::LocalTimeSeconds));
    _classic->SetKoikoiMain(_koikoiMain.get());
    // A new match is played by the rules the start panel left in the record, against the settings' opponent.
    const ClassicRecords::NewMatch next{ClassicRecords::ToRules(stored.MatchRules), static_cast<int>(newOpponent)};
    _prelude.BeginLoad(stored.Enabled, stored.Game.Agari);
    _loading = true;
    const bool resumed = _classic->LoadSaveData(next);
    _loading = false;
    _prelude.EndLoad(resumed);
    return resumed;
}

void GameController::SaveGame(int agari) {
    if (_classic)
        _classic->SaveGameData(agari);
    else
        _gameRecords->SaveGameData(agari);
}

void GameController::RefreshClassicStatus() {
    if (_classic && koikoiUi) ClassicTable::ShowStatus(*koikoiUi, _services, _classic->Match(), _koikoiMain->Rounds);
}

void GameController::CloseResultClassic() {
    RefreshClassicStatus();
    // After the last month the final table follows the match's end instead.
    if (!classicTable || _classic->Match().IsFinished()) {
        _koikoiMain->CloseResult();
        return;
    }
    _services.FadeInBlur(kBlurAmount);
    engine::Ref<GameController> self = this;
    classicTable->Show(_classic->Match(), false, [self] {
        if (!self) return;
        self->_services.FadeOutBlur();
        self->_koikoiMain->CloseResult();
    });
}

void GameController::ShowClassicEnd() {
    _services.FadeOutBgm(2);
    RefreshClassicStatus();
    if (!classicTable) {
        Leave("Top");
        return;
    }
    _services.FadeInBlur(kBlurAmount);
    engine::Ref<GameController> self = this;
    classicTable->Show(_classic->Match(), true, [self] {
        if (self && !self->_leaving) self->Leave("Top");
    });
}

void GameController::CloseClassicTable() {
    if (classicTable && classicTable->IsShowing()) {
        _services.PlaySe(SoundParam::SeType::OkButton);
        classicTable->OnClick();
    }
}

}  // namespace koikoi
