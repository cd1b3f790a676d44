/*
 * Turns game actions into single JSON lines and back. Both directions share one table of kind
 * names, and the writer leaves out what is at its default, so the reader starts from a default
 * action and fills in just the members it finds. The reader is no general JSON parser: it accepts
 * the compact form the writer produces, without spaces or escapes, and gives up at the first thing
 * that does not fit.
 */
#include "match/GameAction.h"

#include <cstdint>

#include "match/GameActionJson.h"

namespace koikoi {

namespace {
// Indexed by the numeric value of the kind, so the order must follow GameActionKind exactly. A
// missing entry at the end would still compile and leave an empty name. The spellings are part of
// the line format: after a change, lines written with the old name no longer parse.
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
    // The enumeration is based on int, so a cast can put any int in it; the range check keeps such
    // a value from indexing past the table.
    return (k >= 0 && k < GameActionKindCount) ? kNames[k] : std::string_view();
}

// Compares the whole name, case included, against the table in order; an unknown name, or a number
// in its place, gives nothing.
std::optional<GameActionKind> GameActionKindFromName(std::string_view name) {
    for (int k = 0; k < GameActionKindCount; ++k)
        if (kNames[k] == name) return static_cast<GameActionKind>(k);
    return std::nullopt;
}

void AppendJsonLine(const GameAction& a, std::string& out) {
    out += "{\"Kind\":\"";
    const std::string_view name = GameActionKindName(a.Kind);
    // A kind without a name is written as its number in quotes, as in "Kind":"40", so the line
    // still shows what was sent. ParseJsonLine rejects such a line.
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
        // Tests whether there is a list, not whether it has cards: an empty one must be written so
        // that reading the line back gives an equal action.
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

namespace {

// Reads the members of one action line in order; any deviation from the written form fails.
class LineReader {
public:
    explicit LineReader(std::string_view text) : _text(text) {}

    // Both Take forms move on only after a match. A failed attempt leaves the position alone,
    // which lets callers use them to probe for optional parts.
    bool Take(char c) {
        if (_at >= _text.size() || _text[_at] != c) return false;
        ++_at;
        return true;
    }
    bool Take(std::string_view word) {
        // substr shortens the piece near the end of the text, so a word that no longer fits just
        // compares unequal. It would throw for a start beyond the end, but _at never passes the
        // size.
        if (_text.substr(_at, word.size()) != word) return false;
        _at += word.size();
        return true;
    }
    bool AtEnd() const { return _at == _text.size(); }
    // The name ends at the next quote, with no escapes recognised. The result is a view into the
    // line being read and is valid only as long as that text.
    std::optional<std::string_view> Name() {
        if (!Take('"')) return std::nullopt;
        const size_t end = _text.find('"', _at);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view name = _text.substr(_at, end - _at);
        _at = end + 1;
        return name;
    }
    std::optional<int> Int() {
        const bool negative = Take('-');
        long long value = 0;
        const size_t start = _at;
        // Stopping after 11 digits keeps the sum well within long long, while every int needs at
        // most 10. Digits beyond that stay unread and make the caller's next Take fail.
        while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9' && _at - start < 11)
            value = value * 10 + (_text[_at++] - '0');
        if (_at == start) return std::nullopt;
        value = negative ? -value : value;
        // Checked after the sign is applied, because -2147483648 is a valid int while 2147483648
        // is not.
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<int>(value);
    }
    std::optional<std::vector<int>> List() {
        if (!Take('[')) return std::nullopt;
        std::vector<int> list;
        // The empty list needs its own exit, since the loop demands a number after the bracket and
        // after every comma; "[1,]" therefore fails.
        if (Take(']')) return list;
        do {
            const auto value = Int();
            if (!value) return std::nullopt;
            list.push_back(*value);
        } while (Take(','));
        if (!Take(']')) return std::nullopt;
        return list;
    }

private:
    std::string_view _text;
    size_t _at = 0;
};

}  // namespace

std::optional<GameAction> ParseJsonLine(std::string_view line) {
    LineReader in(line);
    if (!in.Take('{')) return std::nullopt;
    // The result is ignored because the member is optional. A marker line such as
    // {"Prelude":true,"Resume":3} gets past this point too, but then fails for want of "Kind".
    in.Take("\"Prelude\":true,");
    if (!in.Take("\"Kind\":")) return std::nullopt;
    const auto name = in.Name();
    const auto kind = name ? GameActionKindFromName(*name) : std::nullopt;
    if (!kind) return std::nullopt;
    GameAction a;
    a.Kind = *kind;
    int* ints[5] = {&a.ValueInt0, &a.ValueInt1, &a.ValueInt2, &a.ValueInt3, &a.ValueInt4};
    bool* bools[2] = {&a.ValueBool0, &a.ValueBool1};
    GameAction::List* lists[4] = {&a.ValueList0, &a.ValueList1, &a.ValueList2, &a.ValueList3};
    while (in.Take(',')) {
        const auto member = in.Name();
        if (!member || member->empty() || !in.Take(':')) return std::nullopt;
        // The last character picks the field: "ValueInt3" splits into the stem "ValueInt" and
        // index 3, and "ValueInt7" matches no branch. The check for an empty name above must come
        // first, as back() needs a character. Members may come in any order, and a repeated one
        // overwrites the earlier value.
        const char digit = member->back();
        const std::string_view stem = member->substr(0, member->size() - 1);
        const int index = digit - '0';
        if (stem == "ValueInt" && index >= 0 && index < 5) {
            const auto value = in.Int();
            if (!value) return std::nullopt;
            *ints[index] = *value;
        } else if (stem == "ValueBool" && index >= 0 && index < 2) {
            // A false flag is at its default and never written, so true is the one value accepted.
            if (!in.Take("true")) return std::nullopt;
            *bools[index] = true;
        } else if (stem == "ValueList" && index >= 0 && index < 4) {
            auto list = in.List();
            if (!list) return std::nullopt;
            *lists[index] = std::move(*list);
        } else {
            return std::nullopt;
        }
    }
    // Nothing may follow the closing brace, so a line must be passed without its newline.
    if (!in.Take('}') || !in.AtEnd()) return std::nullopt;
    return a;
}

}  // namespace koikoi
