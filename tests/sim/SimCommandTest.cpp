// koikoi-sim as a user runs it: exit status, output and files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the koikoi-sim program through the shell and judges it by its exit status, its two output
// streams and the files it writes. Each test gets its own scratch directory; the fixture's Run
// captures the streams there and hands them back as a Result, and Write prepares input files.
// Several tests run the program twice with one setting changed and compare the bytes, so equal
// seeds have to give equal output. The expected statuses are 0 for success, 1 for a run or
// verification that failed, and 2 for refused input; -1 means that the command did not exit
// normally.
struct Result {
    int status = -1;
    std::string out, err;
};

// Reads the bytes unchanged, which the file comparisons rely on. A file that cannot be opened
// reads as empty, so two absent files would compare equal; the tests check the status, size or
// content as well.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SimCommand : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("koikoi_sim_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    // On POSIX systems, deleting a file needs write access to its directory and not to the file,
    // so the database made read-only in the last test does not stop this.
    void TearDown() override { fs::remove_all(dir); }

    // The arguments go to the shell as they are, so callers put paths in single quotes themselves.
    // Every run overwrites the same two capture files, which is why the Result holds their text
    // and not their paths.
    Result Run(const std::string& args) {
        const std::string command = std::string("'") + KOIKOI_SIM_PATH + "' " + args + " >'" +
                                    (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        const int raw = std::system(command.c_str());
        Result r;
        // std::system returns a wait status, not the exit code: an exit with 2 has to be unpacked
        // before it can be compared with 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = ReadFile(dir / "out");
        r.err = ReadFile(dir / "err");
        return r;
    }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a command reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(SimCommand, PlayIsDeterministicAndChecked) {
    const auto a =
        Run("play --games 3 --seed 42 --check --json --actions '" + (dir / "a.jsonl").string() + "'");
    // This run leaves out --check and --json, so the comparison of the action files also shows
    // that neither option changes the play.
    const auto b = Run("play --games 3 --seed 42 --actions '" + (dir / "b.jsonl").string() + "'");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string first = ReadFile(dir / "a.jsonl");
    // Guards the comparison below, which two empty files would pass.
    EXPECT_GT(first.size(), 10000u);
    EXPECT_EQ(first, ReadFile(dir / "b.jsonl"));
    // Finding the text at position 0, with the search limited to that position, makes this a
    // prefix test.
    EXPECT_EQ(first.rfind(R"({"Kind":"StackingYama","ValueList0":[)", 0), 0u);
    EXPECT_NE(a.out.find(R"("games":3,)"), std::string::npos) << a.out;
    EXPECT_NE(b.out.find("rounds per second"), std::string::npos) << b.out;
}

// Classic matches: one JSON line per match with its table, then the summary; the same matches resumed
// after every third save give the same actions without the preludes, and the same stored records.
TEST_F(SimCommand, ClassicMatchesPrintTheirTablesAndResumeExactly) {
    const std::string common = "play --mode classic --months 3 --games 2 --seed 21 --check --json";
    // The two runs get separate data directories, so neither can pick up what the other stored.
    const auto straight = Run(common + " --data-dir '" + (dir / "a").string() + "' --actions '" +
                              (dir / "a.jsonl").string() + "'");
    const auto resumed = Run(common + " --data-dir '" + (dir / "b").string() + "' --resume-every 3 --actions '" +
                             (dir / "b.jsonl").string() + "'");
    ASSERT_EQ(straight.status, 0) << straight.err;
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    std::istringstream lines(straight.out);
    std::string line;
    int matches = 0;
    while (std::getline(lines, line)) {
        // Skips the summary, which does not start with a match number.
        if (line.rfind("{\"match\":", 0) != 0) continue;
        ++matches;
        EXPECT_NE(line.find("\"months\":3,"), std::string::npos) << line;
        EXPECT_NE(line.find("{\"month\":3,"), std::string::npos) << "three months in the table: " << line;
        EXPECT_EQ(line.find("{\"month\":4,"), std::string::npos) << line;
    }
    EXPECT_EQ(matches, 2);
    EXPECT_NE(straight.out.find("\"matches\":2,"), std::string::npos) << straight.out;
    EXPECT_NE(resumed.out.find("\"restarts\":"), std::string::npos);
    // A run that never restarted would match the straight one trivially, so the count must not be
    // zero.
    EXPECT_EQ(resumed.out.find("\"restarts\":0,"), std::string::npos) << resumed.out;
    std::string kept;
    std::istringstream resumedLines(ReadFile(dir / "b.jsonl"));
    // getline strips the line ends, so each kept line gets its own back before the byte comparison
    // with the straight file.
    while (std::getline(resumedLines, line))
        if (line.find("\"Prelude\":true") == std::string::npos) kept += line + "\n";
    EXPECT_EQ(kept, ReadFile(dir / "a.jsonl"));
    const auto stored = [&](const char* sub) {
        const auto r = Run("dump-save --data-dir '" + (dir / sub).string() + "'");
        EXPECT_EQ(r.status, 0) << r.out;
        const auto at = r.out.find("\"temp6\"");
        // Cuts the dump from this key up to the next status key, leaving out the text around it.
        // Without the key the result is empty, and the check for emptiness below keeps two failed
        // lookups from passing as equal records.
        return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find("\"status\"", at) - at);
    };
    EXPECT_FALSE(stored("a").empty());
    EXPECT_EQ(stored("a"), stored("b"));
}

// verify-resumes on real action files: a run resumed at every fifth save is the straight course;
// a resume whose board rebuild lost or changed a line is not.
TEST_F(SimCommand, VerifyResumesChecksTheBoardEachResumeRebuilds) {
    const fs::path straight = dir / "straight.jsonl", resumed = dir / "resumed.jsonl";
    // Both runs use seed 5 and differ only in their directories and in resuming, so the first file
    // can serve as the reference for the second.
    ASSERT_EQ(Run("play --games 2 --seed 5 --data-dir '" + (dir / "a").string() + "' --actions '" +
                  straight.string() + "'")
                  .status,
              0);
    ASSERT_EQ(Run("play --games 2 --seed 5 --data-dir '" + (dir / "b").string() + "' --resume-every 5 --actions '" +
                  resumed.string() + "'")
                  .status,
              0);
    std::vector<std::string> lines;
    {
        std::istringstream in(ReadFile(resumed));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    // The rebuild lines of the tenth resume.
    auto rebuildLine = [&](const std::string& kind) {
        // Counts the resume markers passed so far and accepts a line only while the count is
        // exactly 10, so a kind absent from the tenth resume is not taken from the eleventh. The
        // result is then lines.size(), which the caller checks before indexing.
        int resumes = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].starts_with(R"({"Prelude":true,"Resume":)")) ++resumes;
            if (resumes == 10 && lines[i].starts_with(R"({"Prelude":true,"Kind":")" + kind))
                return i;
        }
        return lines.size();
    };
    struct Case {
        const char* name;
        // The text follows the opening quote of the kind, so it includes the closing quote to
        // match the whole name. The captured pile's entry runs on to ValueInt0 because that value
        // tells the opponent's line from others of the same kind.
        const char* kind;  // the start of the rebuild line changed
        std::function<void(std::string&)> change;  // empties the line to delete it
        int status;
    } cases[] = {
        {"as played", "ShowBafuda\"", [](std::string&) {}, 0},
        {"a field card changed", "ShowBafuda\"",
         [](std::string& l) { l.replace(l.find("ValueList0\":[") + 13, 0, "47,"); }, 1},
        {"the hands deleted", "ShowTefuda\"", [](std::string& l) { l.clear(); }, 1},
        {"the opponent's captured pile deleted", "ShowTorifuda\",\"ValueInt0\":1,",
         [](std::string& l) { l.clear(); }, 1},
        {"the pile's shown cards changed", "StackingYama\"",
         [](std::string& l) { l.replace(l.find("[") + 1, 0, "9,"); }, 1},
    };
    for (const Case& c : cases) {
        // Every case starts from a new copy, so exactly one line differs from the run as played.
        // The first case changes nothing and shows that the file passes when it is merely split
        // and joined again.
        std::vector<std::string> changed = lines;
        const size_t at = rebuildLine(c.kind);
        ASSERT_LT(at, lines.size()) << c.name;
        // The two changing edits insert a number right after the opening bracket, so a list [3,8]
        // would become [47,3,8]: still valid JSON, but one entry longer.
        c.change(changed[at]);
        std::string text;
        // A line emptied by its case is dropped here, which is how the deletions take effect.
        for (const std::string& line : changed)
            if (!line.empty()) text += line + "\n";
        const fs::path run = Write("run.jsonl", text);
        const auto r = Run("verify-resumes --straight '" + straight.string() + "' '" + run.string() + "'");
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        if (c.status != 0) {
            // The message must name the altered resume; the space after 10 keeps a number such as
            // 100 from matching.
            EXPECT_NE(r.err.find("resume 10 "), std::string::npos) << c.name << ": " << r.err;
        }
    }
}

TEST_F(SimCommand, StraightPlayTakesTheHighestUnsignedSeed) {
    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value; the next number up is among the
    // refused inputs below. No --games is given, and the summary shows one game.
    const auto r = Run("play --seed 4294967295 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"("games":1,)"), std::string::npos) << r.out;
}

TEST_F(SimCommand, EvalReportsAPosition) {
    // Cards are numbers from 0 to 47. The opponent's captured cards include 20, 24 and 36, which
    // form the five-point Inoshika expected below, while the player's four make no yaku.
    const auto state = Write("state.json", R"({
        "playerHand": [44, 45], "opponentHand": [0, 14, 46], "field": [2, 13, 9],
        "playerCaptured": [21, 33, 1, 5], "opponentCaptured": [8, 28, 20, 24, 36],
        "rounds": 3, "currentPlayer": 1, "tsukiHana": true, "records": {"winCount": 2}
    })");
    const auto r = Run("eval '" + state.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string rules =
        R"({"yaku":{"player":{"total":0,"kinds":{}},"opponent":{"total":5,"kinds":{"Inoshika":{"points":5,)"
        R"("cards":[24,36,20]}}}},"hints":{"player":{"agari":0,"reach":3},"opponent":{"agari":4,"reach":56}},)"
        R"("thinkCpu":1,"checkKoikoiCpu":false,"drawRigging":{"player":0,"opponent":49},)";
    // Compared as a prefix, byte for byte, so the order of keys and of the cards in a yaku matters
    // too. What follows is searched for fragments instead.
    EXPECT_EQ(r.out.substr(0, rules.size()), rules);
    // The Master (the opponent to move): the crane takes the January card and makes three lights;
    // holding a yaku, it also weighs stopping (0) against going on (1), every option with a value.
    EXPECT_NE(r.out.find(R"("master":{"side":1,"playHand":{"choice":0,"worlds":1500,)"), std::string::npos) << r.out;
    // Field slot 0 holds card 2, the first entry of the field above, so slot and card have to
    // agree.
    EXPECT_NE(r.out.find(R"("card":0,"fieldSlot":0,"fieldCard":2,"reason":"makes"},"koikoi":{"choice")"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(R"({"option":1,"value":)"), std::string::npos) << r.out;
}

TEST_F(SimCommand, MalformedInputIsRejectedWithExitStatusTwo) {
    // IN and DIR in the arguments are placeholders, replaced by quoted scratch paths before the
    // run. A case with file text must contain IN, since the replacement would throw without it.
    struct Case {
        std::string args;
        std::string file;  // written to in.json when not empty
        std::string message;
    };
    // Each case expects a fragment of the message as well as the status, so input refused for
    // another reason does not pass. Limits are tested just outside: card 48 where 47 is the
    // highest, nine cards in a hand of at most eight, and a seed of 2^32.
    const Case cases[] = {
        {"play --games 0", "", "--games"},
        {"play --games many", "", "not an integer"},
        {"play --seed -4", "", "--seed"},
        {"play --seed 4294967296", "", "--seed"},
        // Stored play: the start times of all games must fit an int.
        {"play --data-dir DIR --seed 2000000001", "", "--seed"},
        {"play --data-dir DIR --wat", "", "unknown option --wat"},
        {"play --frame-time 0", "", "--frame-time"},
        {"play --wat", "", "unknown option --wat"},
        {"play extra", "", "unexpected argument"},
        {"play --actions /nonexistent/dir/x.jsonl", "", "cannot write"},
        {"eval", "", "exactly one position file"},
        {"eval /nonexistent/state.json", "", "cannot read"},
        {"eval /dev/zero", "", "larger than 1 MiB"},  // an endless input is not read without end
        {"eval IN", "{\"playerHand\": [1", "not valid JSON"},
        {"eval IN", "[1, 2]", "must be a JSON object"},
        {"eval IN", R"({"playerHand": [1], "opponentHand": []})", "missing 'field'"},
        {"eval IN", R"({"playerHand": [1], "opponentHand": [], "field": [], "lives": 3})",
         "unknown key 'lives'"},
        {"eval IN", R"({"playerHand": [1, 1], "opponentHand": [], "field": []})", "more than once"},
        {"eval IN", R"({"playerHand": [48], "opponentHand": [], "field": []})", "playerHand[0]"},
        {"eval IN", R"({"playerHand": "x", "opponentHand": [], "field": []})", "must be an array"},
        {"eval IN", R"({"playerHand": [0,1,2,3,4,5,6,7,8], "opponentHand": [], "field": []})", "at most 8"},
        {"eval IN", R"({"playerHand": [1], "opponentHand": [], "field": [-1, 3]})", "empty slot"},
        {"eval IN", R"({"playerHand": [1], "opponentHand": [], "field": [], "koikoi": 3})", "'koikoi'"},
        {"eval IN", R"({"playerHand": [1], "opponentHand": [], "field": [], "life": 1.5})",
         "must be an integer"},
        {"eval IN", R"({"playerHand": [1], "opponentHand": [], "field": [], "pile": [1, 2]})",
         "all 48 cards"},
        {"eval IN", R"({"playerHand": [1], "opponentHand": [], "field": [], "records": {"tryCount": [1]}})",
         "3 integers"},
        {"play --mode arcade", "", "--mode"},
        {"play --mode classic --months 5", "", "--months"},
        {"play --mode classic --no-yaku half", "", "--no-yaku"},
        {"play --mode classic --double-seven yes", "", "--double-seven"},
        {"play --mode classic --dealer loser", "", "--dealer"},
        {"play --mode classic --opponent random", "", "--opponent"},
        {"nonsense", "", "unknown command"},
    };
    for (const auto& c : cases) {
        std::string args = c.args;
        if (!c.file.empty()) {
            const auto path = Write("in.json", c.file);
            args.replace(args.find("IN"), 2, "'" + path.string() + "'");
        }
        // Looked up separately from the file text, since the cases with a data directory have no
        // input file. The search is case-sensitive, so the lower-case dir in the unwritable path
        // stays as it is.
        if (const auto at = args.find("DIR"); at != std::string::npos)
            args.replace(at, 3, "'" + (dir / "data").string() + "'");
        const auto r = Run(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << args << "\n" << r.err;
    }
}

TEST_F(SimCommand, EvalAcceptsAnExplicitPileAndRejectsAnInconsistentOne) {
    std::string pile;
    // Lists the cards 0 to 47 in order, with a comma before each one but the first, so a card's
    // number is also its position in the pile.
    for (int c = 0; c < 48; ++c) pile += (c ? "," : "") + std::to_string(c);
    // With pileIndex 3 the cards at positions 0, 1 and 2 have left the pile, and they are exactly
    // the two hands and the field given here.
    const auto ok = Write("ok.json", R"({"playerHand": [0], "opponentHand": [1], "field": [2], "pile": [)" +
                                         pile + R"(], "pileIndex": 3})");
    EXPECT_EQ(Run("eval '" + ok.string() + "'").status, 0);
    // Card 5 lies on the field but sits at position 5, which pileIndex 3 has not reached, so the
    // same card would be in two places.
    const auto bad = Write("bad.json", R"({"playerHand": [0], "opponentHand": [1], "field": [5], "pile": [)" +
                                           pile + R"(], "pileIndex": 3})");
    const auto r = Run("eval '" + bad.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("still in the pile"), std::string::npos) << r.err;
}

// The opponents: any player in either seat, the duel's summary, the search bench's signature.
TEST_F(SimCommand, PlaysAnyPlayerInEitherSeat) {
    for (const char* seats : {"--player master --opponent gentle --master-worlds 30", "--player gentle --opponent master "
                              "--master-worlds 30 --rig on", "--player standard --opponent standard --rig off"}) {
        const auto r = Run(std::string("play --games 2 --seed 3 --json --check ") + seats);
        EXPECT_EQ(r.status, 0) << seats << ": " << r.err;
        EXPECT_NE(r.out.find(R"("games":2,)"), std::string::npos) << r.out;
    }
    // The duel cases fail on a missing second player, an unknown name and a round count of zero.
    // The name random is refused for a seat in play, although duel accepts it.
    for (const char* bad : {"play --opponent random", "play --player nobody", "play --rig maybe",
                            "duel master", "duel master nobody", "duel gentle random --rounds 0"}) {
        const auto r = Run(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_FALSE(r.err.empty()) << bad;
    }
}

TEST_F(SimCommand, DuelPrintsBothSidesAndTheInterval) {
    // The same seed is played with one worker and with three, so any dependence on the split would
    // show in the results.
    const auto one = Run("duel gentle random --rounds 120 --seed 4 --jobs 1");
    const auto three = Run("duel gentle random --rounds 120 --seed 4 --jobs 3");
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(one.out.rfind(R"({"rounds":120,"a":{"name":"gentle","won":)", 0), 0u) << one.out;
    for (const char* key : {R"("b":{"name":"random",)", R"("decisionMs":{"mean":)", R"("meanDifference":)",
                            R"("ci95":[)"})
        EXPECT_NE(one.out.find(key), std::string::npos) << key;
    // The rounds do not depend on how they are spread over the workers (only the times do).
    auto untimed = [](std::string s) {
        // Erases each decisionMs key with its object, up to the first closing brace, until none is
        // left. This needs the object to contain no nested one.
        for (size_t at; (at = s.find("\"decisionMs\"")) != std::string::npos;) s.erase(at, s.find('}', at) - at + 1);
        return s;
    };
    EXPECT_EQ(untimed(one.out), untimed(three.out));
}

TEST_F(SimCommand, BenchSignatureIsReproducible) {
    const auto a = Run("bench --positions 6 --worlds 20");
    const auto b = Run("bench --positions 6 --worlds 20");
    ASSERT_EQ(a.status, 0) << a.err;
    // The whole output is compared, not just the signature, so it may hold nothing that varies
    // between runs, such as a time.
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("positions 6\nplayouts "), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("signature "), std::string::npos) << a.out;
    // One more world per position has to change the output; otherwise a constant text would pass
    // the comparison above.
    EXPECT_NE(Run("bench --positions 6 --worlds 21").out, a.out);
}

}  // namespace

// Games played on a store that takes no writes (a database file that can be read but not written) fail
// the run: nothing of them was kept.
TEST_F(SimCommand, StoredPlayFailsWhenItsSavesFail) {
    const fs::path data = dir / "data";
    // The first run has to succeed, as it creates the database that is then made read-only.
    ASSERT_EQ(Run("play --data-dir '" + data.string() + "' --seed 1790000000").status, 0);
    // The directory is opened to everyone so that the unprivileged user can still reach and use
    // it; what stops the saves is the file's own mode.
    fs::permissions(data, fs::perms::all);
    fs::permissions(data / "preferences.sqlite3",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A privileged user writes any file: the run drops to an unprivileged one then.
    const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // Built by hand because the user switch has to stand before the program's path, where Run has
    // no place for it. The shell opens the error file before the switch, so it is written with the
    // test's own rights.
    const std::string command = as + "'" + KOIKOI_SIM_PATH + "' play --data-dir '" + data.string() +
                                "' --seed 1790000001 >/dev/null 2>'" + (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw));
    // Status 1 separates a run that failed while working from refused arguments, which give 2.
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_NE(ReadFile(dir / "err").find("saves to"), std::string::npos) << ReadFile(dir / "err");
}
