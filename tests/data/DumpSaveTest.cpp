// koikoi-sim dump-save on a data directory with good, missing, damaged and kept-aside records, and
// koikoi-sim restore-save putting a kept value back.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "DataTestSupport.h"
#include "data/CompJsonLoader.h"
#include "data/PrefsUtility.h"
#include "data/SetAsideValues.h"
#include "game/SavedGameConversion.h"
#include "match/MatchRunner.h"

#include <sys/stat.h>

using namespace koikoi;

namespace {

// Prepares save data in this process through the StorageTest fixture, then runs the koikoi-sim
// program on the same directory and judges it by its exit status and output. The child sees only
// what has been stored, so each test saves its changes before calling RunSim. In these tests
// status 0 means success, 1 a damaged record or a value that cannot be restored, and 2 arguments
// the tool cannot work with, such as a missing directory or a key of the wrong form.
struct Output {
    int status;
    std::string out;
};

// The command goes through a shell, which is why callers put the directory in single quotes.
// Standard error is dropped, so out holds only what the tool prints as its result.
Output RunSim(const std::string& args) {
    const std::string command = std::string(KOIKOI_SIM_PATH) + " " + args + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
    // The exit status comes only from pclose's return value, so the pipe is released and closed by
    // hand; release also keeps the unique_ptr from closing it a second time. What pclose returns
    // is a wait status, from which WEXITSTATUS takes the exit code.
    const int status = ::pclose(pipe.release());
    return {WEXITSTATUS(status), out};
}

}  // namespace

class DumpSave : public test::StorageTest {};

TEST_F(DumpSave, PrintsEveryRecordAndReportsDamage) {
    Manager().LoadAllData();
    Manager().OptionData().StartCount = 20;
    Manager().GameData().ScoreList = {8, 0};
    Manager().SaveAllData();
    // The damage is done after SaveAllData, so that saving the manager's records cannot write over
    // it. temp5 loses its preferences key, temp3 gets text that is not Base64, and further down
    // the file of temp2 is cut to two bytes.
    Prefs().DeleteKey("temp5");
    Prefs().SetString("temp3", "not base64 at all");
    Prefs().Save();
    Manager().CollectionData().SetupCompJson().Save();
    test::WriteAll(CompJsonLoader::GetSavePath("temp2"), "xy");

    // Taken after the last change and before the run, so any difference in the database file
    // afterwards would come from the tool.
    const std::string before = test::ReadAll(Prefs().File());
    const Output result = RunSim("dump-save --data-dir '" + dir.Path().string() + "'");
    EXPECT_EQ(result.status, 1) << "a damaged record is reported in the exit status";
    const Json json = Json::parse(result.out);
    const Json& prefs = json["preferences"];
    EXPECT_EQ(prefs["temp1"]["status"], "ok");
    EXPECT_EQ(prefs["temp1"]["record"], "OptionData");
    EXPECT_EQ(prefs["temp1"]["json"]["StartCount"], 20);
    EXPECT_EQ(prefs["temp4"]["json"]["scoreList"], Json::parse("[8, 0]"));
    EXPECT_EQ(prefs["temp3"]["status"], "damaged");
    EXPECT_NE(prefs["temp3"]["error"].get<std::string>().find("Base64Error"), std::string::npos);
    EXPECT_EQ(prefs["temp5"]["status"], "missing");
    // The same name can differ between the two places: temp5 is missing from the preferences while
    // its file reads well.
    EXPECT_EQ(json["files"]["temp5.jsoncomp"]["status"], "ok");
    EXPECT_EQ(json["files"]["temp2.jsoncomp"]["status"], "damaged");
    EXPECT_EQ(test::ReadAll(Prefs().File()), before) << "the tool only reads";

    // With the damaged values removed, temp3 and temp2 are merely absent, and absence alone leaves
    // the status at 0.
    Prefs().DeleteKey("temp3");
    Prefs().Save();
    std::filesystem::remove(CompJsonLoader::GetSavePath("temp2"));
    EXPECT_EQ(RunSim("dump-save --data-dir '" + dir.Path().string() + "'").status, 0);
    EXPECT_EQ(RunSim("dump-save --data-dir '" + (dir.Path() / "nowhere").string() + "'").status, 2);
    EXPECT_EQ(RunSim("dump-save").status, 2);
}

// Values the game kept aside are listed with whether they read now; they are not damage.
TEST_F(DumpSave, ListsKeptAsideValuesWithoutCountingThem) {
    Manager().LoadAllData();
    Manager().RecordsData().WinCount = 4;
    Manager().SaveAllData();
    Prefs().SetString("temp3.damaged.1790000000", "not base64 at all");
    // This value is well formed although its key says damaged; the listing must go by whether it
    // reads now, not by the key.
    Prefs().SetString("temp3.damaged.1790000005", PrefsUtility::EncodeCompressed("{\"winCount\":7}"));
    Prefs().Save();
    test::WriteAll(dir.Path() / "preferences.sqlite3.damaged-1790000001", "x");
    const Output result = RunSim("dump-save --data-dir '" + dir.Path().string() + "'");
    EXPECT_EQ(result.status, 0) << "every live record reads";
    const Json json = Json::parse(result.out);
    const Json& kept = json["preferences"]["keptAside"];
    EXPECT_EQ(kept["temp3.damaged.1790000000"]["status"], "damaged");
    // Counts the stored text as it stands: "not base64 at all" is 17 characters.
    EXPECT_EQ(kept["temp3.damaged.1790000000"]["bytes"], 17);
    EXPECT_EQ(kept["temp3.damaged.1790000005"]["status"], "ok");
    EXPECT_EQ(kept["temp3.damaged.1790000005"]["json"]["winCount"], 7);
    EXPECT_EQ(json["movedAside"], Json::parse(R"(["preferences.sqlite3.damaged-1790000001"])"));
}

// Deep JSON is damage, not a crash; a FIFO in the store's place is refused, not waited on for ever.
TEST_F(DumpSave, HostileStoresAreReportedAsDamage) {
    Manager().LoadAllData();
    Manager().SaveAllData();
    // The brackets balance and the encoding is valid, so the nesting depth of 200000 is the only
    // thing wrong with this value.
    Prefs().SetString("temp3", PrefsUtility::EncodeCompressed("{\"x\":" + std::string(200000, '[') +
                                                              std::string(200000, ']') + "}"));
    Prefs().Save();
    const Output deep = RunSim("dump-save --data-dir '" + dir.Path().string() + "'");
    EXPECT_EQ(deep.status, 1);
    const Json json = Json::parse(deep.out);
    EXPECT_NE(json["preferences"]["temp3"]["error"].get<std::string>().find("nested deeper"),
              std::string::npos);

    test::TempDir fifoDir;
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // tool that simply opened it would hang the test. It gets its own directory because dir
    // already holds a real store.
    ASSERT_EQ(::mkfifo((fifoDir.Path() / PreferencesStore::kFileName).c_str(), 0600), 0);
    const Output fifo = RunSim("dump-save --data-dir '" + fifoDir.Path().string() + "'");
    EXPECT_EQ(fifo.status, 1);
    EXPECT_NE(fifo.out.find("not a regular file"), std::string::npos) << fifo.out;
}

// restore-save puts a kept value back and keeps the value it replaces; it refuses a value that still
// does not read, and keys that are not kept values.
TEST_F(DumpSave, RestoreSavePutsAKeptValueBack) {
    Manager().LoadAllData();
    Manager().RecordsData().WinCount = 4;
    Manager().SaveAllData();
    const std::string good = PrefsUtility::EncodeCompressed("{\"winCount\":7}");
    // Copied before the tool runs, to compare later with the value set aside by the restore.
    const std::string current = *Prefs().GetString("temp3");
    Prefs().SetString("temp3.damaged.1790000000", good);
    Prefs().SetString("temp3.damaged.1790000001", "still damaged");
    Prefs().Save();
    // Closes this process's store before the tool writes to it; the Open further down then reads
    // what the tool left.
    SaveStorage::Close();
    const std::string d = "--data-dir '" + dir.Path().string() + "' ";

    // The calls that must be refused come before the one that succeeds, so the checks at the end
    // also show that they changed nothing.
    EXPECT_EQ(RunSim("restore-save " + d + "temp3.damaged.1790000001").status, 1);
    EXPECT_EQ(RunSim("restore-save " + d + "temp3.damaged.1").status, 1) << "no such value";
    EXPECT_EQ(RunSim("restore-save " + d + "temp3").status, 2);
    EXPECT_EQ(RunSim("restore-save " + d + "temp9.damaged.1").status, 2);
    EXPECT_EQ(RunSim("restore-save " + d).status, 2);
    EXPECT_EQ(RunSim("restore-save " + d + "temp3.damaged.1790000000").status, 0);

    SaveStorage::Open(dir.Path());
    EXPECT_EQ(Prefs().GetString("temp3"), good);
    EXPECT_FALSE(Prefs().HasKey("temp3.damaged.1790000000"));
    const auto kept = SetAsideValues::List(Prefs(), "temp3");
    // Two values were kept at first; one went back into place and the replaced one joined, which
    // makes two again.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], "temp3.damaged.1790000001");
    // rfind with position 0 tests for a prefix. The rest of the key is chosen by the tool, so it
    // is not compared.
    EXPECT_EQ(kept[1].rfind("temp3.replaced.", 0), 0u);
    EXPECT_EQ(Prefs().GetString(kept[1]), current) << "the replaced value is kept";
    // Drops the manager's loaded records, so the 7 below comes from the store and not from the 4
    // set earlier.
    SaveDataManager::ResetInstance();
    Manager().LoadAllData();
    EXPECT_EQ(Manager().RecordsData().WinCount, 7);
}

// The interrupted game is "ok" only when the game would resume it: a board that holds a card twice
// is refused by the game's load, so dump-save reports it as damaged.
TEST_F(DumpSave, JudgesTheInterruptedGameAsTheGameDoes) {
    MemoryMatchRecords records;
    MatchRunner runner(records, {});
    int saves = 0;
    runner.onSave = [&](const MatchRunner::Stored&) { ++saves; };
    runner.StartGame(7);
    // Plays until the third save. The limit of 20000 frames makes a match that stops saving fail
    // the next assertion instead of looping for ever.
    for (int i = 0; i < 20000 && saves < 3; ++i) runner.Frame();
    ASSERT_GE(saves, 3);
    const SavedGame saved = runner.LastStored().game;
    ASSERT_FALSE(saved.Validate().has_value());
    // The damaged case copies this card onto the field; with -1 here it would not put a real card
    // in two places.
    ASSERT_NE(saved.Tefuda[0][0], -1);

    struct Case {
        const char* name;
        bool damage;
    } cases[] = {{"a game as saved", false}, {"a card on the field and in the hand", true}};
    for (const Case& c : cases) {
        Manager().LoadAllData();
        GameSaveData& game = Manager().GameData();
        // Starts each case from the same valid game, so the damage is the only difference between
        // them.
        CopySavedGame(saved, game);
        game.Enabled = true;
        if (c.damage) game.Bafuda[13] = game.Fuda[0].tefuda[0];
        // Asks the game's own check first, so the tool's verdict below is measured against what
        // the game would decide.
        ASSERT_EQ(ResumeProblem(game).has_value(), c.damage) << c.name;
        Manager().SaveAllData();
        const Output result = RunSim("dump-save --data-dir '" + dir.Path().string() + "'");
        const Json json = Json::parse(result.out);
        const Json& stored = json["preferences"]["temp4"];
        EXPECT_EQ(result.status, c.damage ? 1 : 0) << c.name;
        EXPECT_EQ(stored["status"], c.damage ? "damaged" : "ok") << c.name;
        if (c.damage) {
            EXPECT_NE(stored["error"].get<std::string>().find("cannot be resumed"), std::string::npos) << c.name;
        }
    }
}
