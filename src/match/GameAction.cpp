/*
 * Turns game actions into JSON lines and maps action kinds to their names and back. One table of
 * names, indexed by the value of the kind, serves both directions. AppendJsonLine does the
 * writing, and ToJsonLine wraps it for callers without a buffer.
 */
#include "match/GameAction.h"

#include "match/GameActionJson.h"

namespace koikoi {

namespace {
// The order must follow the values of GameActionKind, since the index is the kind. A name left out
// would shift those after it and leave an empty one at the end.
constexpr std::string_view kNames[GameActionKindCount] = {
    "MoveFormYamaToTefuda",
    "MoveFormYamaToBa",
    "MoveToBa",
    "MoveToTe",
    "MoveToBafuda",
    "MoveToBafudaThree",
    "LineupTorifuda",
    "LineupTorifudaKasu",
    "ShowTorifuda",
    "LineupBafuda",
    "ShowBafuda",
    "ShowTefuda",
    "TurnOver",
    "StackingYama",
    "SaveData",
    "ShowGuide",
    "SlideTefuda",
    "DestoryGuide",
    "ShowKoikoiDialog",
    "ShowYaku",
    "ShowThinkCpu",
    "ShowThinkMulti",
    "ShowKoikoi",
    "ShowAgari",
    "ShowResult",
    "UpdateLife",
    "UpdateScore",
    "UpdateRounds",
    "OpenCpuTefuda",
    "OpenYamafuda",
    "ShowGameOver",
    "ReturnTitle",
    "UpdateBubbleLife",
    "UpdateBubbleScore",
    "Records",
    "TefudaSelected",
};

void AppendList(std::string& out, const std::vector<int>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(list[i]);
    }
    out += ']';
}
}  // namespace

std::string_view GameActionKindName(GameActionKind kind) {
    const int k = static_cast<int>(kind);
    // The check keeps a value cast from an arbitrary int from reading outside the table.
    return (k >= 0 && k < GameActionKindCount) ? kNames[k] : std::string_view();
}

std::optional<GameActionKind> GameActionKindFromName(std::string_view name) {
    for (int k = 0; k < GameActionKindCount; ++k)
        if (kNames[k] == name) return static_cast<GameActionKind>(k);
    // The comparison is exact, so a name in different case or a kind written as a number ends
    // here.
    return std::nullopt;
}

void AppendJsonLine(const GameAction& a, std::string& out) {
    out += "{\"Kind\":\"";
    const std::string_view name = GameActionKindName(a.Kind);
    // A kind outside the enumeration is written as its number, still in quotes: 40 gives
    // "Kind":"40".
    if (name.empty())
        out += std::to_string(static_cast<int>(a.Kind));
    else
        out += name;
    out += '"';
    const int ints[5] = {a.ValueInt0, a.ValueInt1, a.ValueInt2, a.ValueInt3, a.ValueInt4};
    for (int i = 0; i < 5; ++i) {
        if (ints[i] == 0) continue;
        out += ",\"ValueInt";
        out += static_cast<char>('0' + i);
        out += "\":";
        out += std::to_string(ints[i]);
    }
    if (a.ValueBool0) out += ",\"ValueBool0\":true";
    if (a.ValueBool1) out += ",\"ValueBool1\":true";
    const GameAction::List* lists[4] = {&a.ValueList0, &a.ValueList1, &a.ValueList2, &a.ValueList3};
    for (int i = 0; i < 4; ++i) {
        // The test is for a list being present, not for its having entries. Optional lists thus
        // keep the difference between none and empty in the output.
        if (!lists[i]->has_value()) continue;
        out += ",\"ValueList";
        out += static_cast<char>('0' + i);
        out += "\":";
        AppendList(out, **lists[i]);
    }
    out += '}';
}

std::string ToJsonLine(const GameAction& action) {
    std::string out;
    AppendJsonLine(action, out);
    return out;
}

}  // namespace koikoi
