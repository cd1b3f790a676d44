#include "match/MatchRunner.h"

#include "rules/GameRandom.h"

namespace koikoi {

MatchRunner::MatchRunner(MemoryMatchRecords& records, Settings settings)
    : _records(records), _settings(settings) {
    _autoPlayer.onSelectTefuda = [this](int slot) { _stored.game.InputTefuda = slot; };
    _autoPlayer.player = settings.player;
}

void MatchRunner::CreateEngine() {
    _main = std::make_unique<KoikoiMain>();
    _main->SetRecords(&_records);
    _main->TsukiHana = _settings.tsukiHana;
    _main->KuttukiTeshi = _settings.kuttukiTeshi;
    _main->AnimationSpeed = _settings.animationSpeed;
    _main->SetOpponent(_settings.opponent);
    _main->Rigging = _settings.rigging;
    _main->SetActionCallback([this](const GameAction& action) { Receive(action); });
    _gameOverShown = false;
}

void MatchRunner::StartGame(std::uint32_t seed) {
    // A new id differs from countedGameId, so round 1 of this game counts even if the previous
    // game got further.
    ++_bookkeeping.gameId;
    _records.ResetAdjustCount();
    _stored = Stored{};
    _stored.game.RandomSeed = static_cast<int>(seed);
    _stored.game.RandomCount = 0;
    GameRandom& random = GameRandom::Instance();
    // Seeding precedes CreateEngine, so whatever the new engine draws comes from this seed.
    random.SetSeed(seed);
    random.Count = 0;
    CreateEngine();
}

void MatchRunner::Resume(const Stored& stored) {
    // Writes through the reference, replacing the contents of the caller's records object.
    _records = stored.records;
    _bookkeeping = stored.bookkeeping;
    _stored = stored;
    GameRandom::ResetInstance();
    CreateEngine();
    stored.game.Resume(*_main, GameRandom::Instance());
}

void MatchRunner::Frame() {
    _main->DoUpdate(_settings.frameTime);
    _autoPlayer.Act(*_main);
}

bool MatchRunner::IsGameOver() const {
    return _gameOverShown;
}

void MatchRunner::Receive(const GameAction& action) {
    switch (action.Kind) {
        case GameActionKind::SaveData:
            SaveNow(false);
            break;
        case GameActionKind::Records:
            if (action.ValueInt0 == static_cast<int>(KoikoiMain::RecordsState::Result)) {
                // Counting comes before saving, so the stored records and the mark that this round
                // was counted agree.
                CountResult();
                SaveNow(true);
            }
            break;
        case GameActionKind::ShowGameOver:
            _gameOverShown = true;
            break;
        default:
            break;
    }
    if (onAction) onAction(action);
}

// Works out the life a result leads to before it is settled. The scoring side is taken to be
// CurrentPlayer: with Life 10, a yaku score of 5 and a multiplier of 2, Winner 1 gives 0, while a
// player win gives 20.
int MatchRunner::LifeAfterResult() const {
    const KoikoiMain& main = *_main;
    if (main.Winner == 2) return main.Life;
    int score = main.GetYaku(main.CurrentPlayer).monsuu;
    score *= main.GetScoreMultiply(score);
    return main.Winner == 1 ? main.Life - score : main.Life + score;
}

void MatchRunner::SaveNow(bool agari) {
    // Only a game that has reached its game over leaves nothing to resume: a round played at 0 lives,
    // or won from 0 lives, goes on, and the result of the last round is saved like any other, so that
    // a restart there replays it and reaches the game over (the stored game follows the same rule).
    const KoikoiMain::State state = _main->GetState();
    if (state == KoikoiMain::State::GameOver || state == KoikoiMain::State::Finish) return;
    if (!onSave) {
        // Nobody reads the snapshot (the simulator's plain games): only the save's reseed, which
        // the rest of the game's draws depend on.
        _stored.game.UpdateRandom(GameRandom::Instance());
        return;
    }
    _stored.game.Save(*_main, GameRandom::Instance(), agari);
    _stored.records = _records;
    _stored.bookkeeping = _bookkeeping;
    if (onSave) onSave(_stored);
}

void MatchRunner::CountResult() {
    const KoikoiMain& main = *_main;
    // If round 4 was counted and is shown again after resuming, 4 >= 4 skips it; round 5 passes.
    if (_bookkeeping.countedGameId == _bookkeeping.gameId && _bookkeeping.countedRounds >= main.Rounds)
        return;
    _bookkeeping.countedGameId = _bookkeeping.gameId;
    _bookkeeping.countedRounds = main.Rounds;
    if (main.Winner == 2) {
        _records.straightLose = 0;
    } else if (main.Winner == 1) {
        ++_records.straightLose;
    } else {
        ++_records.winCount;
        _records.straightLose = 0;
    }
    // Clears the draw-rigging tallies, so their swap limits apply per round.
    _records.ResetAdjustCount();
    if (LifeAfterResult() < 1) ++_records.playCount;
    if (onRoundCounted) onRoundCounted(main);
}

}  // namespace koikoi
