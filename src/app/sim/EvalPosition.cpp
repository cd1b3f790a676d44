/*
 * Turns JSON text describing one moment of a game into an EvalPosition and refuses bad input with
 * UsageError. The small readers at the top each check one kind of value and put its name into the
 * message. ParseEvalPosition applies them in order: keys, card lists, draw pile, single numbers,
 * records. The card lists stay in vectors until the pile is settled, because the game's arrays are
 * padded with -1 and no longer show how many cards were given. SavedGame::Validate then decides
 * whether the filled parts agree with each other.
 */
#include "app/sim/EvalPosition.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "app/sim/SimCommand.h"
#include "rules/Fuda.h"

namespace koikoi::sim {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& message) {
    throw UsageError{message};
}

int Integer(const Json& j, const std::string& name, int min, int max) {
    // A number written with a fraction part, even 1.0, counts as a float in the JSON library and
    // is refused here.
    if (!j.is_number_integer()) Fail("'" + name + "' must be an integer");
    // Read wider than int, so that 3000000000 reaches the range test unchanged instead of being
    // narrowed first.
    const auto v = j.get<long long>();
    if (v < min || v > max)
        Fail("'" + name + "' is " + std::to_string(v) + ", outside " + std::to_string(min) + " to " +
             std::to_string(max));
    return static_cast<int>(v);
}

bool Boolean(const Json& j, const std::string& name) {
    if (!j.is_boolean()) Fail("'" + name + "' must be true or false");
    return j.get<bool>();
}

// A list of card ids; `allowEmpty` accepts -1 for an empty slot.
std::vector<int> Cards(const Json& j, const std::string& name, size_t maxSize, bool allowEmpty) {
    if (!j.is_array()) Fail("'" + name + "' must be an array of card ids");
    if (j.size() > maxSize)
        Fail("'" + name + "' has " + std::to_string(j.size()) + " entries, at most " +
             std::to_string(maxSize));
    std::vector<int> out;
    for (size_t i = 0; i < j.size(); ++i) {
        // Names the single entry in messages, for example 'field[3]'.
        const std::string item = name + "[" + std::to_string(i) + "]";
        out.push_back(Integer(j[i], item, allowEmpty ? -1 : 0, 47));
    }
    return out;
}

// The list must not be longer than N, because std::copy does not check the room in the array; the
// callers limit the size first. Slots after the last card hold -1: the list 4, 9 in an array of
// five becomes 4, 9, -1, -1, -1.
template <size_t N>
void Fill(std::array<int, N>& out, const std::vector<int>& cards) {
    out.fill(-1);
    std::copy(cards.begin(), cards.end(), out.begin());
}

}  // namespace

EvalPosition ParseEvalPosition(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Rethrown as UsageError so that main reports it as malformed input and not as a general
        // error.
        Fail(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) Fail("the position must be a JSON object");
    // A misspelt optional key would otherwise go unnoticed and its default be used in its place.
    static const std::set<std::string> known = {
        "playerHand", "opponentHand",  "field",     "playerCaptured", "opponentCaptured",
        "pile",       "pileIndex",     "rounds",    "score",          "life",
        "koikoi",     "currentPlayer", "tsukiHana", "kuttukiTeshi",   "records"};
    for (const auto& [key, value] : root.items())
        if (!known.count(key)) Fail("unknown key '" + key + "'");
    // Must precede the lookups below: operator[] on a non-const JSON object inserts a null for a
    // missing key.
    for (const char* required : {"playerHand", "opponentHand", "field"})
        if (!root.contains(required)) Fail(std::string("missing '") + required + "'");

    EvalPosition position;
    SavedGame& g = position.game;
    const auto playerHand = Cards(root["playerHand"], "playerHand", 8, false);
    const auto opponentHand = Cards(root["opponentHand"], "opponentHand", 8, false);
    const auto field = Cards(root["field"], "field", FudaList::MaxFuda, true);
    // Comparing neighbours is enough, since a card anywhere after a gap means some card directly
    // follows a -1. 5, 7, -1, -1 passes; 5, -1, 7 fails at slot 2.
    for (size_t s = 1; s < field.size(); ++s)
        if (field[s] != -1 && field[s - 1] == -1)
            Fail("'field' has an empty slot before slot " + std::to_string(s) +
                 ": between moves the field cards fill slots 0 to count - 1");
    const auto playerCaptured = root.contains("playerCaptured")
                                    ? Cards(root["playerCaptured"], "playerCaptured", 48, false)
                                    : std::vector<int>{};
    const auto opponentCaptured = root.contains("opponentCaptured")
                                      ? Cards(root["opponentCaptured"], "opponentCaptured", 48, false)
                                      : std::vector<int>{};
    // Cards lets up to 48 entries through, more than the captured arrays take, so this has to come
    // before Fill copies them.
    if (playerCaptured.size() > SavedGame::TorifudaSlots ||
        opponentCaptured.size() > SavedGame::TorifudaSlots)
        Fail("a captured pile holds more than 45 cards");
    Fill(g.Tefuda[0], playerHand);
    Fill(g.Tefuda[1], opponentHand);
    Fill(g.Bafuda, field);
    Fill(g.Torifuda[0], playerCaptured);
    Fill(g.Torifuda[1], opponentCaptured);

    // All cards in play, without the empty field slots; used only to build a pile when the input
    // gives none.
    std::vector<int> placed;
    for (const auto* list : {&playerHand, &opponentHand, &field, &playerCaptured, &opponentCaptured})
        for (int card : *list)
            if (card != -1) placed.push_back(card);
    if (root.contains("pile")) {
        const auto pile = Cards(root["pile"], "pile", 48, false);
        if (pile.size() != 48) Fail("'pile' must list all 48 cards in draw order");
        std::copy(pile.begin(), pile.end(), g.FudaOrder.begin());
        if (!root.contains("pileIndex"))
            Fail("'pile' needs 'pileIndex', the position of the next card to draw");
        // 48 is allowed: it lies one past the last card and means that nothing is left to draw.
        g.FudaIndex = Integer(root["pileIndex"], "pileIndex", 0, 48);
    } else {
        // The cards in play first, then the rest of the deck in id order as the unread pile.
        if (root.contains("pileIndex")) Fail("'pileIndex' needs 'pile'");
        std::vector<int> order = placed;
        for (int c = 0; c < 48; ++c)
            if (std::find(placed.begin(), placed.end(), c) == placed.end()) order.push_back(c);
        // The loop adds every id not yet placed, so the total is 48 exactly when no placed card
        // repeats. One card listed twice makes 49. The test also keeps the copy below to 48
        // entries.
        if (order.size() != 48) Fail("a card is listed more than once");
        std::copy(order.begin(), order.end(), g.FudaOrder.begin());
        // The cards in play count as already drawn: with 24 of them, the next draw takes entry 24.
        g.FudaIndex = static_cast<int>(placed.size());
    }

    // Only a missing key gets the fallback; a key that is present with null still fails as a
    // non-integer.
    auto intOr = [&](const char* key, int fallback, int min, int max) {
        return root.contains(key) ? Integer(root[key], key, min, max) : fallback;
    };
    g.Rounds = intOr("rounds", 1, 1, 1'000'000);
    g.Score = intOr("score", 0, 0, 1'000'000'000);
    g.Life = intOr("life", 25, 0, 1'000'000'000);
    g.Koikoi = intOr("koikoi", 0, 0, 2);
    g.CurrentPlayer = intOr("currentPlayer", 0, 0, 1);
    g.TsukiHana = root.contains("tsukiHana") && Boolean(root["tsukiHana"], "tsukiHana");
    g.KuttukiTeshi = root.contains("kuttukiTeshi") && Boolean(root["kuttukiTeshi"], "kuttukiTeshi");

    if (root.contains("records")) {
        // On a const object operator[] must not be given a missing key, so each read below asks
        // contains first.
        const Json& r = root["records"];
        if (!r.is_object()) Fail("'records' must be an object");
        static const std::set<std::string> recordKeys = {"winCount", "playCount", "straightLose", "tryCount",
                                                         "adjustCount"};
        for (const auto& [key, value] : r.items())
            if (!recordKeys.count(key)) Fail("unknown key 'records." + key + "'");
        MemoryMatchRecords& m = position.records;
        auto recordInt = [&](const char* key) {
            return r.contains(key) ? Integer(r[key], std::string("records.") + key, 0, 1'000'000'000) : 0;
        };
        m.winCount = recordInt("winCount");
        m.playCount = recordInt("playCount");
        m.straightLose = recordInt("straightLose");
        for (const char* key : {"tryCount", "adjustCount"}) {
            // A missing list keeps the values MemoryMatchRecords starts with, while the three
            // counters above are set to 0.
            if (!r.contains(key)) continue;
            const std::string name = std::string("records.") + key;
            const Json& a = r[key];
            if (!a.is_array() || a.size() != 3) Fail("'" + name + "' must be an array of 3 integers");
            // Wrapped in a std::string because comparing two char pointers would compare
            // addresses, not text.
            auto& out = std::string(key) == "tryCount" ? m.tryCount : m.adjustCount;
            for (int i = 0; i < 3; ++i)
                out[i] = Integer(a[i], name + "[" + std::to_string(i) + "]", 0, 1'000'000);
        }
    }

    // Has to come last, when all fields of the game are filled.
    if (const auto problem = g.Validate()) Fail("inconsistent position: " + *problem);
    return position;
}

}  // namespace koikoi::sim
