/*
 * Pins down the one-line JSON form of a game action in both directions: the exact text written,
 * the names of the kinds, and which lines are read back or refused. FullAction supplies the same
 * richly filled action to the writing and the reading test.
 */
#include <gtest/gtest.h>

#include "match/GameActionJson.h"

using namespace koikoi;

namespace {

// An action with ints, a flag and lists set away from their defaults, an empty list among them.
GameAction FullAction() {
    GameAction full;
    full.Kind = GameActionKind::LineupTorifuda;
    full.ValueInt0 = 1;
    full.ValueInt2 = -1;
    full.ValueInt4 = 4096;
    full.ValueBool1 = true;
    full.ValueList0 = std::vector<int>{0, 8};
    // Set but empty, which is not the same as unset: it must be written as [] and survive reading.
    full.ValueList2 = std::vector<int>{};
    return full;
}

}  // namespace

TEST(ActionJson, WritesTheKindByNameAndOnlyFieldsAwayFromTheirDefaults) {
    GameAction turn;
    turn.Kind = GameActionKind::TurnOver;
    turn.ValueInt0 = 12;
    EXPECT_EQ(ToJsonLine(turn), R"({"Kind":"TurnOver","ValueInt0":12})");

    GameAction first;  // kind 0 with every field at its default
    EXPECT_EQ(ToJsonLine(first), R"({"Kind":"MoveFormYamaToTefuda"})");

    const GameAction full = FullAction();
    EXPECT_EQ(ToJsonLine(full),
              R"({"Kind":"LineupTorifuda","ValueInt0":1,"ValueInt2":-1,"ValueInt4":4096,"ValueBool1":true,)"
              R"("ValueList0":[0,8],"ValueList2":[]})");
}

TEST(ActionJson, KindNamesRoundTrip) {
    // Casting each number below the count requires the kinds to be numbered from 0 without gaps.
    for (int k = 0; k < GameActionKindCount; ++k) {
        const auto kind = static_cast<GameActionKind>(k);
        const auto name = GameActionKindName(kind);
        ASSERT_FALSE(name.empty()) << k;
        EXPECT_EQ(GameActionKindFromName(name), kind);
    }
    EXPECT_EQ(GameActionKindName(GameActionKind::DestoryGuide), "DestoryGuide");
    EXPECT_FALSE(GameActionKindFromName("Nope").has_value());
    EXPECT_TRUE(GameActionKindName(static_cast<GameActionKind>(99)).empty());
}

TEST(ActionJson, LinesReadBackAsTheirActionsAndNothingElseReads) {
    const GameAction full = FullAction();
    EXPECT_EQ(ParseJsonLine(ToJsonLine(full)), full);
    // An extra Prelude key is accepted as long as a Kind is present.
    EXPECT_EQ(ParseJsonLine(R"({"Prelude":true,"Kind":"TurnOver","ValueInt0":12})")->ValueInt0, 12);
    // Refused in turn: no Kind, an unknown kind, a cut-off object, an unknown field, an int out of
    // range, a trailing comma, a trailing space, and an empty line.
    for (const char* line : {R"({"Prelude":true,"Resume":3})", R"({"Kind":"Nope"})", R"({"Kind":"TurnOver",)",
                             R"({"Kind":"TurnOver","ValueInt5":1})", R"({"Kind":"TurnOver","ValueInt0":99999999999})",
                             R"({"Kind":"TurnOver","ValueList0":[1,]})", R"({"Kind":"TurnOver"} )", ""})
        EXPECT_FALSE(ParseJsonLine(line).has_value()) << line;
}
