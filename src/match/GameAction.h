// One event of the match engine for the game scene: the contract between KoikoiMain and
// everything that shows, plays or records a game. Fields a kind does not use keep their
// defaults (0, false, no list).
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace koikoi {

enum class GameActionKind : int {
    MoveFormYamaToTefuda = 0,  // card id, side, hand slot
    MoveFormYamaToBa = 1,      // card id, field slot
    MoveToBa = 2,              // card id, field slot; bool0 the opponent plays it from its hidden hand
    MoveToTe = 3,              // never sent
    MoveToBafuda = 4,          // moving card, captured target; bool0 as MoveToBa, bool1 completes a new yaku
    MoveToBafudaThree = 5,     // target card; list0 the other field cards of the month
    LineupTorifuda = 6,        // side, hand count, emptyBafuda, agari mask, reach mask; lists: pile by kind
    LineupTorifudaKasu = 7,    // side, emptyBafuda, reach mask; list0 captured plain cards
    ShowTorifuda = 8,          // as LineupTorifuda, on resume
    LineupBafuda = 9,          // list0 field slots before, list1 after
    ShowBafuda = 10,           // list0 field slots
    ShowTefuda = 11,           // list0 player's hand slots, list1 opponent's
    TurnOver = 12,             // card id
    StackingYama = 13,         // list0 cards at pile positions 47 down to 42
    SaveData = 14,             // the game may be saved now
    ShowGuide = 15,            // list0 cards to highlight
    SlideTefuda = 16,          // side; list0 hand slots with the played slot empty
    DestoryGuide = 17,         // list0 candidate cards or field slots
    ShowKoikoiDialog = 18,
    ShowYaku = 19,        // list0 new-yaku entries (kind << 16) | points
    ShowThinkCpu = 20,    // bool0 show or hide
    ShowThinkMulti = 21,  // bool0 show or hide
    ShowKoikoi = 22,
    ShowAgari = 23,
    ShowResult = 24,         // winner (0, 1, 2 drawn), koi-koi doubling flag
    UpdateLife = 25,         // new life; 0 spent on a played card, 1 round-end counting
    UpdateScore = 26,        // new score
    UpdateRounds = 27,       // round number
    OpenCpuTefuda = 28,      // list0 opponent's hand slots
    OpenYamafuda = 29,       // list0 the next two pile cards (taken out)
    ShowGameOver = 30,       // final score
    ReturnTitle = 31,        // never sent
    UpdateBubbleLife = 32,   // life still to add; fade 1 shown, 0 counting, 2 final
    UpdateBubbleScore = 33,  // score still to add; fade as above
    Records = 34,            // RecordsState, 0
    TefudaSelected = 35,     // hand slot
};

inline constexpr int GameActionKindCount = 36;

struct GameAction {
    using List = std::optional<std::vector<int>>;

    GameActionKind Kind = GameActionKind::MoveFormYamaToTefuda;
    int ValueInt0 = 0;
    int ValueInt1 = 0;
    int ValueInt2 = 0;
    int ValueInt3 = 0;
    int ValueInt4 = 0;
    bool ValueBool0 = false;
    bool ValueBool1 = false;
    List ValueList0;
    List ValueList1;
    List ValueList2;
    List ValueList3;

    friend bool operator==(const GameAction&, const GameAction&) = default;
};

// "MoveFormYamaToTefuda" ... "TefudaSelected"; "" for a value outside the enumeration.
std::string_view GameActionKindName(GameActionKind kind);
// The kind with that name, if any.
std::optional<GameActionKind> GameActionKindFromName(std::string_view name);

}  // namespace koikoi
