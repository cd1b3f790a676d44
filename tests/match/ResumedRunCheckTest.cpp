// The check that a run with resumes plays the same course as straight play, on small action files:
// A..F stand for actions, S for a SaveData action, R for a resume mark, N for a new-game mark, p for
// a resume's board rebuild (of the board these actions leave: none dealt).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/ActionBoard.h"
#include "match/GameActionJson.h"
#include "match/ResumedRunCheck.h"

namespace koikoi {
namespace {

std::vector<std::string> Lines(const std::string& letters) {
    std::vector<std::string> lines;
    for (char c : letters) {
        switch (c) {
            case 'S': lines.push_back(R"({"Kind":"SaveData"})"); break;
            case 'R': lines.push_back(R"({"Prelude":true,"Resume":1})"); break;
            case 'N': lines.push_back(R"({"Prelude":true,"NewGame":1700000000})"); break;
            case 'p':
                for (const GameAction& a : ActionBoard().Rebuild())
                    lines.push_back("{\"Prelude\":true," + ToJsonLine(a).substr(1));
                break;
            default: lines.push_back(std::string(R"({"Kind":"TurnOver","ValueInt0":)") + c + "}");
        }
    }
    return lines;
}

struct Case {
    const char* name;
    const char* straight;
    std::vector<const char*> runs;  // one file per run of the program
    bool same;
};

TEST(ResumedRunCheck, AcceptsExactContinuationsAndRefusesEveryOtherCourse) {
    const Case cases[] = {
        {"straight play itself", "N1S23S4", {"N1S23S4"}, true},
        {"resumed where it stopped", "N1S23S4", {"N1S2", "Rp3S4"}, true},
        {"a resume rebuilding the board twice", "N1S23S4", {"N1S2", "Rpp3S4"}, false},
        {"a resume without its board rebuild", "N1S23S4", {"N1S2", "R3S4"}, false},
        {"resumed at its save, the lost actions played again", "N1S23S4", {"N1S23", "Rp23S4"}, true},
        {"resumed twice in one run of the program", "N1S23S45", {"N1S2Rp23", "S4", "Rp45"}, true},
        {"a new game after a finished one", "N1S2N3S4", {"N1S2", "N3S4"}, true},
        {"a new game begun again after a quit before its first save", "N1S2N34S5", {"N1S2N3", "N34S5"}, true},
        {"the first game begun again", "N12S3", {"N1", "N12S3"}, true},
        {"a saved new game begun again", "N1S2N3S4", {"N1S2N3S", "N3S4"}, false},
        {"resumed before its last save", "N1S23S4", {"N1S23S", "Rp23S4"}, false},
        {"an action lost at the resume", "N1S23S4", {"N1S2", "RpS4"}, false},
        {"a different action after the resume", "N1S23S4", {"N1S2", "Rp5S4"}, false},
        {"a different action without a resume", "N1S23S4", {"N1S53S4"}, false},
        {"the run stops early", "N1S23S4", {"N1S2", "Rp3"}, false},
        {"the run goes on beyond straight play", "N1S2", {"N1S2", "Rp3"}, false},
    };
    for (const Case& c : cases) {
        ResumedRunCheck check(Lines(c.straight));
        bool ok = true;
        for (const char* run : c.runs) ok = check.Add(Lines(run)) && ok;
        ok = check.Finish() && ok;
        EXPECT_EQ(ok, c.same) << c.name << ": " << check.Failure().value_or("no failure");
        EXPECT_EQ(check.Failure().has_value(), !c.same) << c.name;
    }
}

TEST(ResumedRunCheck, CountsResumesAndReplayedActions) {
    ResumedRunCheck check(Lines("N1S23S45"));
    ASSERT_TRUE(check.Add(Lines("N1S23")));
    ASSERT_TRUE(check.Add(Lines("Rp23S4")));
    ASSERT_TRUE(check.Add(Lines("Rp45")));
    ASSERT_TRUE(check.Finish()) << *check.Failure();
    EXPECT_EQ(check.GetSummary().actions, 7);
    EXPECT_EQ(check.GetSummary().resumes, 2);
    EXPECT_EQ(check.GetSummary().replayed, 3);  // 2 and 3 after the first resume, 4 after the second
}

}  // namespace
}  // namespace koikoi
