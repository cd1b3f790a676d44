/*
 * Builds opponents by name and plays two of them against each other for a number of rounds, adding
 * the results to a tally. PlaySegment drives the engine frame by frame: one opponent answers
 * through the engine's own opponent slot, the other through the AutoPlayer, and they swap places
 * every round. The action callback scores each round and flags the end of a game, and the loop
 * acts on both. Seeds and seats follow from the segment number, so segments can be played
 * separately and their tallies merged.
 */
#include "ai/Duel.h"

#include <chrono>
#include <stdexcept>

#include "ai/GentleOpponent.h"
#include "ai/MasterOpponent.h"
#include "ai/RandomOpponent.h"
#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"
#include "rules/GameRandom.h"

namespace koikoi::ai {
namespace {

// Times every decision of the opponent it wraps.
class TimedOpponent final : public IOpponent {
public:
    // Keeps references only, so the wrapped opponent and the list of times must outlive it.
    TimedOpponent(IOpponent& inner, std::vector<float>& times) : _inner(inner), _times(times) {}
    int SelectTefuda(const KoikoiMain& main, int side) override {
        return Time([&] { return _inner.SelectTefuda(main, side); });
    }
    int SelectTarget(const KoikoiMain& main, int side) override {
        return Time([&] { return _inner.SelectTarget(main, side); });
    }
    bool SelectKoikoi(const KoikoiMain& main, int side) override {
        // The yes or no travels through Time as 1 or 0, because Time returns an int.
        return Time([&] { return _inner.SelectKoikoi(main, side) ? 1 : 0; }) == 1;
    }

private:
    template <class F>
    int Time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        const int choice = f();
        _times.push_back(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count());
        return choice;
    }
    IOpponent& _inner;
    std::vector<float>& _times;
};

}  // namespace

// Only the master uses the budget, and the standard opponent ignores the seed as well. An unknown
// name gives nullptr.
std::unique_ptr<IOpponent> MakeOpponent(std::string_view name, std::uint64_t seed, const SearchBudget& budget) {
    if (name == "standard") return std::make_unique<StandardOpponent>();
    if (name == "gentle") return std::make_unique<GentleOpponent>(seed);
    if (name == "master") return std::make_unique<MasterOpponent>(seed, budget);
    if (name == "random") return std::make_unique<RandomOpponent>(seed);
    return nullptr;
}

std::unique_ptr<IOpponent> MakeOpponent(OpponentKind kind, std::uint64_t seed, const SearchBudget& budget) {
    return MakeOpponent(OpponentName(kind), seed, budget);
}

void DuelTally::Merge(const DuelTally& other) {
    // Pairs each side with its counterpart, so both are added up by the same code.
    for (auto [to, from] : {std::pair{&a, &other.a}, std::pair{&b, &other.b}}) {
        to->won += from->won;
        to->lost += from->lost;
        to->drawn += from->drawn;
        to->points += from->points;
        to->decisionMs.insert(to->decisionMs.end(), from->decisionMs.begin(), from->decisionMs.end());
    }
    // Appended in the order of merging, so merging segments in order keeps the rounds in order.
    difference.insert(difference.end(), other.difference.begin(), other.difference.end());
}

void PlaySegment(const DuelSettings& settings, long long segment, int rounds, DuelTally& tally) {
    // Neighbouring segments get different seeds: seed 2 and segment 3 give 2 * 1000003 + 3 =
    // 2000009. The second opponent's seed is shifted so that the two do not start from the same
    // one.
    const std::uint64_t aiSeed = settings.seed * 1000003ULL + static_cast<std::uint64_t>(segment);
    auto a = MakeOpponent(settings.a, aiSeed, settings.budget);
    auto b = MakeOpponent(settings.b, aiSeed + 7777777ULL, settings.budget);
    TimedOpponent timedA(*a, tally.a.decisionMs), timedB(*b, tally.b.decisionMs);

    GameRandom& random = GameRandom::Instance();
    random.SetSeed(settings.seed + static_cast<std::uint32_t>(segment) * 7919U);
    random.Count = 0;
    std::unique_ptr<KoikoiMain> main;
    AutoPlayer seat0;
    // Counts from the start of the whole duel, not of this call, so that the seats alternate by
    // the round's overall number. The separate count in played decides when to stop.
    long long round = segment * DuelSettings::SegmentRounds;
    int played = 0;
    bool gameOver = true;
    int aSeat = 0;
    // The stall limit grows with the work asked for: 10 rounds allow 11000 frames.
    for (long long frame = 0; played < rounds; ++frame) {
        // A round lasts some 120 one-second frames; a duel that stops moving has a stalled engine.
        if (frame > 1000LL * (rounds + 1)) throw std::runtime_error("the duel's engine stalled");
        if (gameOver) {
            // The callback only sets a flag and the engine is replaced here, on the next pass,
            // because the callback runs from inside the engine that would be destroyed.
            main = std::make_unique<KoikoiMain>();
            main->Rigging = false;
            main->TsukiHana = settings.tsukiHana;
            main->KuttukiTeshi = settings.kuttukiTeshi;
            main->SetActionCallback([&](const GameAction& action) {
                if (action.Kind == GameActionKind::ShowGameOver) gameOver = true;
                if (action.Kind != GameActionKind::Records ||
                    action.ValueInt0 != static_cast<int>(KoikoiMain::RecordsState::Result))
                    return;
                const KoikoiMain& m = *main;
                int points = 0;
                if (m.Winner == 0 || m.Winner == 1) {
                    // The multiplier is looked up from the base points before they are changed: 5
                    // points with a multiplier of 2 count as 10.
                    points = m.GetYaku(m.CurrentPlayer).monsuu;
                    points *= m.GetScoreMultiply(points);
                }
                DuelTally::Side& sa = tally.a;
                DuelTally::Side& sb = tally.b;
                if (m.Winner == 2) {
                    ++sa.drawn;
                    ++sb.drawn;
                    // One entry is added per round, seen from side a: positive when it wins,
                    // negative when it loses, 0 for a draw.
                    tally.difference.push_back(0);
                } else if (m.Winner == aSeat) {
                    ++sa.won;
                    ++sb.lost;
                    sa.points += points;
                    tally.difference.push_back(points);
                } else {
                    ++sb.won;
                    ++sa.lost;
                    sb.points += points;
                    tally.difference.push_back(-points);
                }
                ++played;
                ++round;
            });
            gameOver = false;
        }
        if (main->GetState() == KoikoiMain::State::Initialize) {
            // Even rounds put side a in seat 0, odd rounds in seat 1. This is done only in the
            // Initialize state, before the update, because the callback compares Winner with aSeat
            // when the round ends.
            aSeat = static_cast<int>(round % 2);
            main->SetOpponent(aSeat == 1 ? static_cast<IOpponent*>(&timedA) : &timedB);
            seat0.player = aSeat == 0 ? static_cast<IOpponent*>(&timedA) : &timedB;
        }
        main->DoUpdate(1.0f);
        // The update may just have counted the last round; leaving here keeps the AutoPlayer from
        // acting after it.
        if (played >= rounds) break;
        seat0.Act(*main);
    }
}

}  // namespace koikoi::ai
