// koikoi-sim dump-save on a data directory with good, missing and damaged records.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "DataTestSupport.h"
#include "data/CompJsonLoader.h"
#include "game/SavedGameConversion.h"
#include "match/MatchRunner.h"

using namespace koikoi;

namespace {

struct Output {
    int status;
    std::string out;
};

Output RunSim(const std::string& args) {
    const std::string command = std::string(KOIKOI_SIM_PATH) + " " + args + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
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
    Prefs().DeleteKey("temp5");
    Prefs().SetString("temp3", "not base64 at all");
    Prefs().Save();
    Manager().CollectionData().SetupCompJson().Save();
    test::WriteAll(CompJsonLoader::GetSavePath("temp2"), "xy");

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
    EXPECT_EQ(json["files"]["temp5.jsoncomp"]["status"], "ok");
    EXPECT_EQ(json["files"]["temp2.jsoncomp"]["status"], "damaged");
    EXPECT_EQ(test::ReadAll(Prefs().File()), before) << "the tool only reads";

    Prefs().DeleteKey("temp3");
    Prefs().Save();
    std::filesystem::remove(CompJsonLoader::GetSavePath("temp2"));
    EXPECT_EQ(RunSim("dump-save --data-dir '" + dir.Path().string() + "'").status, 0);
    EXPECT_EQ(RunSim("dump-save --data-dir '" + (dir.Path() / "nowhere").string() + "'").status, 2);
    EXPECT_EQ(RunSim("dump-save").status, 2);
}

// The interrupted game is "ok" only when the game would resume it: a board that holds a card twice
// is refused by the game's load, so dump-save reports it as damaged.
TEST_F(DumpSave, JudgesTheInterruptedGameAsTheGameDoes) {
    MemoryMatchRecords records;
    MatchRunner runner(records, {});
    int saves = 0;
    runner.onSave = [&](const MatchRunner::Stored&) { ++saves; };
    runner.StartGame(7);
    for (int i = 0; i < 20000 && saves < 3; ++i) runner.Frame();
    ASSERT_GE(saves, 3);
    const SavedGame saved = runner.LastStored().game;
    ASSERT_FALSE(saved.Validate().has_value());
    ASSERT_NE(saved.Tefuda[0][0], -1);

    struct Case {
        const char* name;
        bool damage;
    } cases[] = {{"a game as saved", false}, {"a card on the field and in the hand", true}};
    for (const Case& c : cases) {
        Manager().LoadAllData();
        GameSaveData& game = Manager().GameData();
        CopySavedGame(saved, game);
        game.Enabled = true;
        if (c.damage) game.Bafuda[13] = game.Fuda[0].tefuda[0];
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
