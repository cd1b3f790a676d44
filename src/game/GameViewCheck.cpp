// The board's self-checks: idleness and the comparison with the match engine.
#include <cmath>

#include "engine/Runtime.h"
#include "game/GameView.h"
#include "match/KoikoiMain.h"

namespace koikoi {

using namespace engine;
using Area = GameView::Placement::Area;

namespace {

// Where the engine holds one card, reduced to what the board can be compared with. VerifyAgainst
// fills one entry per card from the engine's lists, Agrees matches it to the view's Placement, and
// the Describe overloads word both sides of a mismatch. Other is the default, so a card found in
// no hand, captured pile or field slot stays Other.
struct EnginePlace {
    enum class Kind { Other, Hand, Field, Captured } kind = Kind::Other;
    int player = 0;
    int slot = 0;
};

// Needs a card from 0 to 47, since four cards share each month and card / 4 indexes the twelve
// names. Card 13 gives 13 / 4 = 3 and 13 % 4 + 1 = 2, so it reads "Apr2 (13)".
std::string CardName(int card) {
    return std::string(GameView::_monthTable[static_cast<size_t>(card / 4)]) + std::to_string(card % 4 + 1) +
           " (" + std::to_string(card) + ")";
}

std::string Describe(const EnginePlace& p) {
    const std::string side = p.player == 1 ? "the opponent's" : "the player's";
    switch (p.kind) {
        case EnginePlace::Kind::Hand:
            return side + " hand slot " + std::to_string(p.slot);
        case EnginePlace::Kind::Field:
            return "field slot " + std::to_string(p.slot);
        case EnginePlace::Kind::Captured:
            return side + " captured pile";
        case EnginePlace::Kind::Other:
            return "the pile or in play";
    }
    return "";
}

std::string Describe(const GameView::Placement& p) {
    const std::string side = p.player == 1 ? "the opponent's" : "the player's";
    switch (p.area) {
        case Area::Hidden:
            return "hidden";
        case Area::Pile:
            return "the pile stack";
        case Area::Turned:
            return "turned over on the pile";
        case Area::Opened:
            return "revealed beside the pile";
        case Area::Hand:
            return side + " hand slot " + std::to_string(p.slot);
        case Area::Field:
            return "field slot " + std::to_string(p.slot);
        case Area::OnField:
            return "on field card " + std::to_string(p.ref);
        case Area::FieldStack:
            return "stacked on field card " + std::to_string(p.ref);
        case Area::Captured:
            return side + " captured row";
    }
    return "";
}

// The engine side picks which fields must match, because the view distinguishes more places than
// the engine lists do.
bool Agrees(const EnginePlace& e, const GameView::Placement& p) {
    switch (e.kind) {
        case EnginePlace::Kind::Hand:
            return p.area == Area::Hand && p.player == e.player && p.slot == e.slot;
        case EnginePlace::Kind::Field:
            // The field is shared by both sides, so the player is not compared.
            return p.area == Area::Field && p.slot == e.slot;
        case EnginePlace::Kind::Captured:
            // Only the owner counts here: captured entries are all recorded with slot 0, whichever
            // of the four lists they came from.
            return p.area == Area::Captured && p.player == e.player;
        case EnginePlace::Kind::Other:
            // Hidden, pile, turned, opened and both on-a-field-card areas all pass, so this case
            // cannot tell them apart.
            return p.area != Area::Hand && p.area != Area::Field && p.area != Area::Captured;
    }
    return false;
}

float AngleOff(float angle, float target) {
    float d = std::fmod(std::fabs(angle - target), 2 * kPi);
    return std::min(d, 2 * kPi - d);
}

}  // namespace

// Null entries are skipped, so a board without cards counts as idle.
bool GameView::IsIdle() const {
    for (const FudaObject* fuda : _fudaObjects)
        if (fuda && fuda->IsMoving()) return false;
    return true;
}

// Works in two passes: it collects the engine's place for each card, then checks area, visibility,
// position and face in card order, returning at the first mismatch.
std::optional<std::string> GameView::VerifyAgainst(const KoikoiMain& main) const {
    if (!_initialized) return std::string("the board is not initialised");
    std::array<EnginePlace, 48> places{};
    for (int p = 0; p < 2; ++p) {
        const FudaList& hand = main.GetTefudaList(p);
        for (int s = 0; s < FudaList::MaxFuda; ++s)
            if (const int c = hand.GetFuda(s); c >= 0 && c < 48)
                places[static_cast<size_t>(c)] = {EnginePlace::Kind::Hand, p, s};
        const Torifuda& pile = main.GetTorifuda(p);
        // The range test keeps a card number outside 0 to 47 from indexing past the table. A card
        // listed more than once keeps the place written last.
        const auto addAll = [&](const int* cards, int count) {
            for (int i = 0; i < count; ++i)
                if (cards[i] >= 0 && cards[i] < 48)
                    places[static_cast<size_t>(cards[i])] = {EnginePlace::Kind::Captured, p, 0};
        };
        addAll(pile.HikariFuda(), pile.HikariCount());
        addAll(pile.TansatsuFuda(), pile.TansatsuCount());
        addAll(pile.TaneFuda(), pile.TaneCount());
        addAll(pile.KasuFuda(), pile.KasuCount());
    }
    for (int s = 0; s < FudaList::MaxFuda; ++s)
        if (const int c = main.GetBafuda(s); c >= 0 && c < 48)
            places[static_cast<size_t>(c)] = {EnginePlace::Kind::Field, 0, s};

    for (int c = 0; c < 48; ++c) {
        const Placement& placement = _placement[static_cast<size_t>(c)];
        const EnginePlace& place = places[static_cast<size_t>(c)];
        // Comes before the geometry checks, which trust the placement to say where the card should
        // lie.
        if (!Agrees(place, placement))
            return "card " + CardName(c) + ": the engine has it in " + Describe(place) +
                   ", the board shows it " + Describe(placement);
        const FudaObject* fuda = _fudaObjects[static_cast<size_t>(c)];
        const Node& node = fuda->GetNode();
        // A hidden card needs only an inactive node; its position and face are not compared.
        if (placement.area == Area::Hidden) {
            if (node.ActiveSelf()) return "card " + CardName(c) + " should be hidden but is shown";
            continue;
        }
        if (!node.ActiveSelf()) return "card " + CardName(c) + " in " + Describe(placement) + " is not shown";
        const Vec3 want = PlacementPosition(placement);
        const Vec3 have = node.Position();
        if (Distance(want, have) > 0.0001f)
            return "card " + CardName(c) + " in " + Describe(placement) + " is at (" +
                   std::to_string(have.x) + ", " + std::to_string(have.y) + ", " + std::to_string(have.z) +
                   ") instead of (" + std::to_string(want.x) + ", " + std::to_string(want.y) + ", " +
                   std::to_string(want.z) + ")";
        const Vec3 euler = node.LocalEulerAngles();
        // Face up is a z angle of pi and face down is 0, while x must be pi either way. The y
        // angle is not checked.
        const bool up = AngleOff(euler.z, kPi) < 0.01f;
        const bool down = AngleOff(euler.z, 0) < 0.01f;
        if (AngleOff(euler.x, kPi) > 0.01f || (placement.faceUp ? !up : !down))
            return "card " + CardName(c) + " in " + Describe(placement) + " should lie face " +
                   (placement.faceUp ? "up" : "down");
    }
    return std::nullopt;
}

}  // namespace koikoi
