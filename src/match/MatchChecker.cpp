/*
 * Follows a match from outside and reports the first broken rule as a message. Observe keeps its
 * own copy of life, score and rounds, built only from the actions that report them, and Check
 * compares that copy with the engine's values, so each action must be observed before the Check
 * that follows it. Check then recounts the cards from scratch on each call, tallying where every
 * id is seen. The one card place the engine cannot be asked for, the revealed pair, is remembered
 * from the actions.
 */
#include "match/MatchChecker.h"

#include <array>

#include "core/Format.h"
#include "rules/Constant.h"
#include "rules/Fuda.h"

namespace koikoi {

// Starts from the values the engine holds now, so a resumed game does not begin with a mismatch.
// This is also the only way to clear a recorded failure.
void MatchChecker::Reset(const KoikoiMain& main) {
    _opened.clear();
    _life = main.Life;
    _score = main.Score;
    _rounds = main.Rounds;
    _failure.reset();
}

// Keeps the first message and drops later ones, which may only be consequences of it.
void MatchChecker::Fail(std::string message) {
    if (!_failure) _failure = std::move(message);
}

void MatchChecker::Observe(const GameAction& a, const KoikoiMain& main) {
    switch (a.Kind) {
        case GameActionKind::StackingYama:
            // Cards kept from an earlier reveal would be counted a second time once they are back
            // in the new pile.
            _opened.clear();
            break;
        case GameActionKind::OpenYamafuda:
            if (a.ValueList0) _opened = *a.ValueList0;
            break;
        case GameActionKind::UpdateLife: {
            // The step is measured from the last observed life: 25 followed by a reported 24 gives
            // -1, the only step allowed when ValueInt1 is 0.
            const int step = a.ValueInt0 - _life;
            if (a.ValueInt1 == 0 && step != -1) Fail(Format("a played card changed life by {0}", step));
            if (a.ValueInt1 == 1 && step != 1 && step != -1)
                Fail(Format("a counting step changed life by {0}", step));
            // The engine must already hold the new value when it sends the action.
            if (a.ValueInt0 != main.Life)
                Fail(Format("UpdateLife {0} but Life is {1}", a.ValueInt0, main.Life));
            _life = a.ValueInt0;
            break;
        }
        case GameActionKind::UpdateScore:
            if (a.ValueInt0 != _score + 1) Fail(Format("score went from {0} to {1}", _score, a.ValueInt0));
            // Taken over even after a mismatch, so that the next step is measured from the
            // reported value.
            _score = a.ValueInt0;
            break;
        case GameActionKind::UpdateRounds:
            if (a.ValueInt0 != _rounds + 1) Fail(Format("round went from {0} to {1}", _rounds, a.ValueInt0));
            _rounds = a.ValueInt0;
            break;
        case GameActionKind::ShowGameOver:
            // With a mode, the mode alone decides whether the match may end here; without one,
            // life must have run out.
            if (const IMatchMode* mode = main.GetMode()) {
                if (!mode->IsOver(main.Rounds)) Fail(Format("the match ended after month {0}", main.Rounds));
            } else if (main.Life > 0) {
                Fail(Format("game over with {0} lives", main.Life));
            }
            if (a.ValueInt0 != main.Score) Fail("ShowGameOver does not carry the score");
            break;
        default:
            break;
    }
}

// Returns a recorded failure at once, so after a violation each further call gives the same
// message until Reset.
std::optional<std::string> MatchChecker::Check(const KoikoiMain& main) {
    if (_failure) return _failure;
    if (main.Life != _life) Fail(Format("Life {0} changed without UpdateLife (last {1})", main.Life, _life));
    if (main.Score != _score)
        Fail(Format("Score {0} changed without UpdateScore (last {1})", main.Score, _score));
    if (main.Rounds != _rounds)
        Fail(Format("Rounds {0} changed without UpdateRounds (last {1})", main.Rounds, _rounds));
    if (main.Life < 0 || main.Score < 0 || main.Rounds < 1) Fail("a counter is out of range");
    if (main.CurrentPlayer != 0 && main.CurrentPlayer != 1) Fail("CurrentPlayer is not a side");
    if (main.Koikoi < 0 || main.Koikoi > 2) Fail("Koikoi is out of range");
    if (main.Winner < -1 || main.Winner > 2) Fail("Winner is out of range");
    // The card count is skipped after a failure here, as its messages would be dropped anyway.
    if (_failure) return _failure;

    std::array<int, Constant::FudaNum> places{};
    std::array<const char*, Constant::FudaNum> where{};
    auto put = [&](int card, const char* place) {
        // Must come before the indexing below, since the id is used directly as an array index.
        if (!Fuda::IsCard(card)) {
            Fail(Format("{0} holds {1}, which is not a card id", place, card));
            return;
        }
        // Tests the count before the increment: 0 at the first sighting, 1 at the second. At that
        // point where[card] still names the earlier place, so the message can give both.
        if (places[card]++) Fail(Format("card {0} is in {1} and in {2}", card, where[card], place));
        where[card] = place;
    };
    const Yamafuda& pile = main.GetYamafudaPile();
    // Cards before the index have left the pile and must turn up elsewhere.
    for (int p = pile.GetFudaIndex(); p < Constant::FudaNum; ++p) put(pile.GetFudaOrder(p), "the pile");
    auto list = [&](const FudaList& l, const char* place, int maxCards) {
        int occupied = 0;
        for (int s = 0; s < FudaList::MaxFuda; ++s) {
            // Empty slots may lie between cards, so the scan covers them all instead of stopping
            // at GetCount.
            if (l.GetFuda(s) == -1) continue;
            ++occupied;
            put(l.GetFuda(s), place);
        }
        if (occupied != l.GetCount())
            Fail(Format("{0} counts {1} cards but holds {2}", place, l.GetCount(), occupied));
        if (occupied > maxCards) Fail(Format("{0} holds {1} cards", place, occupied));
    };
    list(main.GetTefudaList(0), "the player's hand", 8);
    list(main.GetTefudaList(1), "the opponent's hand", 8);
    list(main.GetBafuda(), "the field", FudaList::MaxFuda);
    for (int side = 0; side < 2; ++side) {
        const Torifuda& t = main.GetTorifuda(side);
        std::array<int, Constant::FudaNum + 1> cards;
        t.GetFudaList(cards);
        // The array is not initialised, so only the first AllCount entries may be read.
        for (int i = 0; i < t.AllCount(); ++i)
            put(cards[i], side == 0 ? "the player's pile" : "the opponent's pile");
        if (t.AllCount() != t.HikariCount() + t.TansatsuCount() + t.TaneCount() + t.KasuCount())
            Fail("a captured pile's counts disagree");
    }
    // Moving cards: the capture list's cards that are neither on the field nor in a hand (the
    // played or drawn card), and the drawn card before it lands.
    std::array<bool, Constant::FudaNum> loose{};
    const auto& pending = main.GetTorifudaList();
    for (int i = 0; i < pending.size(); ++i) {
        const int card = pending[i];
        for (int j = 0; j < i; ++j)
            if (pending[j] == card) Fail(Format("card {0} is twice in the capture list", card));
        if (!Fuda::IsCard(card)) {
            Fail(Format("the capture list holds {0}", card));
            continue;
        }
        // A pending card still on the field or in a hand was counted there already.
        if (main.GetBafuda().GetPosition(card) == -1 && main.GetTefudaList(0).GetPosition(card) == -1 &&
            main.GetTefudaList(1).GetPosition(card) == -1)
            loose[card] = true;
    }
    // The drawn card may also be in the capture list; setting a flag twice still counts it once.
    // If it were still named here after landing on the field, it would be reported in two places.
    if (main.GetMekuriFuda() != -1 && Fuda::IsCard(main.GetMekuriFuda())) loose[main.GetMekuriFuda()] = true;
    for (int card = 0; card < Constant::FudaNum; ++card)
        if (loose[card]) put(card, "motion");
    for (int card : _opened) put(card, "the revealed pair");
    // put has ruled out second sightings, so a nonzero count for each id means exactly one place.
    for (int card = 0; card < Constant::FudaNum; ++card)
        if (!places[card]) Fail(Format("card {0} is nowhere", card));
    return _failure;
}

}  // namespace koikoi
