// Builds engine positions for tests: hands, field, captured piles and the next pile cards; the
// remaining cards fill the rest of the pile. Loading goes through the engine's own load side.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "match/GameActionJson.h"
#include "match/KoikoiMain.h"
#include "match/MemoryMatchRecords.h"
#include "match/SavedGame.h"
#include "rules/GameRandom.h"

namespace koikoi {
// Readable actions in test failures.
inline void PrintTo(const GameAction& action, std::ostream* out) {
    *out << ToJsonLine(action);
}
}  // namespace koikoi

namespace koikoi::test {

struct Position {
    std::vector<int> playerHand, opponentHand, field, playerPile, opponentPile;
    std::vector<int> next;  // the next cards of the pile, in draw order
    int currentPlayer = 0;
    int rounds = 1;
    int life = 25;
    int score = 0;
    int koikoi = 0;
    int winner = -1;
    bool tsukiHana = false;
    bool kuttukiTeshi = false;

    SavedGame ToSave() const {
        SavedGame save;
        std::vector<int> order;
        auto add = [&](const std::vector<int>& cards) {
            order.insert(order.end(), cards.begin(), cards.end());
        };
        add(playerHand);
        add(opponentHand);
        add(field);
        add(playerPile);
        add(opponentPile);
        save.FudaIndex = static_cast<int>(order.size());
        add(next);
        for (int c = 0; c < 48; ++c)
            if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
        EXPECT_EQ(order.size(), 48u) << "a card is listed twice";
        std::copy_n(order.begin(), std::min<size_t>(order.size(), 48), save.FudaOrder.begin());
        auto slots = [](const std::vector<int>& cards, auto& out) {
            std::fill(out.begin(), out.end(), -1);
            std::copy(cards.begin(), cards.end(), out.begin());
        };
        slots(field, save.Bafuda);
        slots(playerHand, save.Tefuda[0]);
        slots(opponentHand, save.Tefuda[1]);
        slots(playerPile, save.Torifuda[0]);
        slots(opponentPile, save.Torifuda[1]);
        save.CurrentPlayer = currentPlayer;
        save.Rounds = rounds;
        save.Life = life;
        save.Score = score;
        save.Koikoi = koikoi;
        save.Winner = winner;
        save.TsukiHana = tsukiHana;
        save.KuttukiTeshi = kuttukiTeshi;
        const auto problem = save.Validate();
        EXPECT_FALSE(problem.has_value()) << *problem;
        return save;
    }
};

// An engine with recorded actions.
class Harness {
public:
    KoikoiMain main;
    MemoryMatchRecords records;
    std::vector<GameAction> actions;

    Harness() {
        main.SetRecords(&records);
        main.SetActionCallback([this](GameAction a) { actions.push_back(std::move(a)); });
    }

    // Loads a position through the load side; the generator is seeded with `seed`.
    void Load(const Position& position, bool agari = false, int inputTefuda = -1, std::uint32_t seed = 1) {
        SavedGame save = position.ToSave();
        save.Agari = agari;
        save.InputTefuda = inputTefuda;
        save.RandomSeed = static_cast<int>(seed);
        save.Resume(main, GameRandom::Instance());
    }

    // Updates with the frame time until the predicate holds; false after maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            main.DoUpdate(dt);
        }
        return done();
    }
    bool RunToState(KoikoiMain::State state, int maxFrames = 100000) {
        return RunUntil([&] { return main.GetState() == state; }, maxFrames);
    }

    std::vector<GameAction> OfKind(GameActionKind kind) const {
        std::vector<GameAction> out;
        for (const auto& a : actions)
            if (a.Kind == kind) out.push_back(a);
        return out;
    }
    // Index of the first action of a kind at or after `from`, or -1.
    int Find(GameActionKind kind, int from = 0) const {
        for (int i = from; i < static_cast<int>(actions.size()); ++i)
            if (actions[i].Kind == kind) return i;
        return -1;
    }
};

}  // namespace koikoi::test
