/*
 * Shows on the board which card the Master would play for the player. Update runs every frame,
 * identifies the turn by a hash of the side's view, starts the search when that hash changes and
 * takes the answer once it is there. Show then marks the cards and writes the line, and Clear
 * undoes both. The value of _turn ties these together: at 0 no search is wanted and nothing is
 * left to clear.
 */
#include "game/GameAdvice.h"

#include "core/Format.h"
#include "engine/Node.h"
#include "engine/QuadRenderer.h"
#include "game/BoardLayout.h"
#include "game/FudaObject.h"
#include "game/GameOpponent.h"
#include "game/GameSceneServices.h"
#include "game/GameView.h"
#include "game/OneLineMessage.h"
#include "game/YakuText.h"
#include "match/KoikoiMain.h"

namespace koikoi {
namespace {

constexpr const char* kMarkName = "Advice";
constexpr engine::Color kMarkColor{0.45f, 0.8f, 1.0f, 0.95f};

// Any other state or input state counts as not the player's turn, so Update clears the advice as
// soon as the engine leaves SelectTefuda.
bool PlayersTurn(const KoikoiMain& main) {
    return main.CurrentPlayer == 0 && main.GetState() == KoikoiMain::State::WaitInput &&
           main.GetInputState() == KoikoiMain::InputState::SelectTefuda;
}

void Mark(FudaObject& fuda, const GuideFrameModel& model) {
    engine::Node& card = fuda.GetNode();
    engine::Node& mark = card.CreateChild(kMarkName);
    // Moved off the card along its local y, and each part a little further than the one before, so
    // that the flat quads do not share a plane.
    mark.SetLocalPosition({0, 0.0002f, 0});
    const engine::Vec2 size{BoardLayout::FudaSizeX * model.scale.x * 1.04f,
                            BoardLayout::FudaSizeZ * model.scale.y * 1.04f};
    for (int i = 0; i < model.partCount && i < 2; ++i) {
        engine::Node& part = mark.CreateChild("Part" + std::to_string(i));
        part.SetLocalPosition({0, 0.00001f * static_cast<float>(i), 0});
        auto& quad = part.AddComponent<engine::QuadRenderer>(size);
        quad.SetFront(model.parts[static_cast<size_t>(i)].sprite);
        quad.SetSubdivision(2, 2);
        quad.SetTint(kMarkColor);
        quad.SetSortingOrder(8 + i);
    }
}

}  // namespace

GameAdvice::GameAdvice(const GameSceneServices& services, bool steady)
    : _services(services), _steady(steady), _master(GameOpponent::kSeed, GameOpponent::kGameBudget) {}

GameAdvice::~GameAdvice() = default;

std::string GameAdvice::Line(const GameSceneServices& services, const ai::Advice& advice) {
    using Reason = ai::Advice::Reason;
    switch (advice.reason) {
        case Reason::Makes:
            return Format(services.Text("advice_makes"), services.Text(YakuNameKey(advice.yakuKind, advice.yakuMonsuu)));
        case Reason::Blocks:
            return Format(services.Text("advice_blocks"),
                          services.Text(YakuNameKey(advice.yakuKind, advice.yakuMonsuu)));
        case Reason::Takes:
            return Format(services.Text("advice_takes"),
                          services.Text("advice_card_" + std::to_string(advice.namedCard)));
        case Reason::None:
            break;
    }
    // Reached for Reason::None: the line then tells only whether the hand card takes a field card
    // or is laid down.
    return services.Text(advice.fieldCard >= 0 ? "advice_plain_take" : "advice_plain_lay");
}

void GameAdvice::Update(const KoikoiMain& main, GameView* view, OneLineMessage* message) {
    if (!PlayersTurn(main)) {
        if (_turn != 0) Clear(view, message);
        return;
    }
    const ai::SideView side = ai::SideView::Of(main, 0, ai::SideView::Decision::PlayHand);
    const std::uint64_t turn = side.Hash() | 1;  // never 0
    if (turn != _turn) {
        Clear(view, message);
        _turn = turn;
        _async.Start(_master, side);
        // Without _steady the answer is looked for from the next frame on. With it, control falls
        // through and Take waits for the worker in this same frame.
        if (!_steady) return;
    }
    if (_async.Running() && (_steady || _async.Ready())) {
        _shown = _async.Take();
        Show(view, message);
    }
}

void GameAdvice::Show(GameView* view, OneLineMessage* message) {
    // No hand card means no advice: nothing is marked, counted or written.
    if (_shown.handCard < 0) return;
    ++_shownCount;
    if (view) {
        for (int card : {_shown.handCard, _shown.fieldCard}) {
            FudaObject* fuda = view->GetFudaObject(card);
            if (!fuda) continue;
            Mark(*fuda, view->GetGuideFrameModel());
            _marked.push_back(card);
        }
    }
    if (message) message->Show(Line(_services, _shown), OneLineMessage::Align::Top);
}

// The message is hidden only if _shown holds an advice, so _shown must be reset last. This leaves
// the line alone when the search was dropped before it had an answer.
void GameAdvice::Clear(GameView* view, OneLineMessage* message) {
    _async.Drop();
    _turn = 0;
    if (view) {
        for (int card : _marked) {
            FudaObject* fuda = view->GetFudaObject(card);
            if (!fuda) continue;
            engine::Node& node = fuda->GetNode();
            // Goes backwards so that a child leaving the list cannot shift those still to be
            // visited.
            for (size_t i = node.ChildCount(); i-- > 0;)
                if (node.Child(i).Name() == kMarkName) node.Child(i).Destroy();
        }
    }
    _marked.clear();
    if (message && _shown.handCard >= 0) message->HideNow();
    _shown = {};
}

}  // namespace koikoi
