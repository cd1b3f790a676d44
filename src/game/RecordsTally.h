// An independent tally of what the lifetime records, the high scores, the achievements and the local
// leaderboards must hold after a run of games, kept from the games' action streams (and the engine's
// public state at each action, as the scene sees it) rather than from the records' own bookkeeping.
// Fed the stream without the preludes of resumes, it shows that every round was counted exactly once.
//
// Compared in full: every lifetime counter of RecordsSaveData (but GameStartTime), the high-score list,
// and the entries on the four leaderboards. Compared for the achievements that a stream decides on its
// own (wins, rounds reached, game score, winning runs, round score, the yaku of won rounds): cleared
// exactly when reached; every other achievement: never cleared again or lost.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/AchievementSaveData.h"
#include "data/RecordsSaveData.h"
#include "match/KoikoiMain.h"
#include "services/LocalLeaderboards.h"

namespace koikoi {

class RecordsTally {
public:
    // The state before the games; `boards` may be null (the leaderboards are then not compared).
    void Begin(RecordsSaveData& records, const AchievementSaveData& achievements, LocalLeaderboards* boards);
    // A new game starts (not a resumed one).
    void NewGame();
    // Every action of the straight stream, in order.
    void Observe(const GameAction& action, const KoikoiMain& main);

    // What differs between the tally and the records ("" entries never; empty when consistent).
    std::vector<std::string> Compare(RecordsSaveData& records, const AchievementSaveData& achievements,
                                     LocalLeaderboards* boards);

    long long Rounds() const { return _rounds; }
    long long Games() const { return _games; }

private:
    struct Board {
        int count = 0;
        std::int64_t best = 0;
        std::int64_t latest = 0;
        bool any = false;
        void Add(std::int64_t score);
    };
    void OnResult(int winner, bool koikoiDoubled, const KoikoiMain& main);
    void OnGameOver(int score, const KoikoiMain& main);
    static Board Read(LocalLeaderboards& boards, int kind);

    RecordsSaveData _expected;
    std::array<bool, AchievementSaveData::kClearListSize> _startCleared{};
    std::array<Board, 4> _boards{};
    bool _compareBoards = false;
    // What the stream has reached for the achievements it decides.
    int _maxRoundStarted = 0;
    int _maxGameScore = 0;
    int _maxWinningRun = 0;
    int _maxRoundScore = 0;
    std::array<bool, 13> _yakuScored{};  // by yaku code (GameSaveData::YakuKind 0 to 12)
    long long _rounds = 0;
    long long _games = 0;
};

}  // namespace koikoi
