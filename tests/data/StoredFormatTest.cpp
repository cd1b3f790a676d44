// The stored JSON of the six records: member names, order and types, both as the records write it
// and as independent tools read it back from storage (the openssl command with the configured key
// and IV, then gzip -d). Also the reverse: data packed by those tools loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "DataTestSupport.h"
#include "data/SaveCipherConfig.h"
#include "data/SaveJson.h"

using namespace koikoi;

namespace {

// "int", "float", "bool", "int[15]", "{score:int,rounds:int}[10]" ...
std::string Describe(const Json& v) {
    // Arrays and objects are described recursively, so the text captures nesting, member order and
    // lengths. A number counts as int or float by its written form: 1 is an int, 1.0 a float.
    if (v.is_boolean()) return "bool";
    if (v.is_number_integer()) return "int";
    if (v.is_number_float()) return "float";
    if (v.is_object()) {
        std::string out = "{";
        for (const auto& [key, value] : v.items())
            out += (out.size() > 1 ? "," : "") + key + ":" + Describe(value);
        return out + "}";
    }
    if (v.is_array()) {
        // An empty array has no element to describe and gives "[0]", the form expected for the
        // empty scoreList inside temp6.
        std::string element = v.empty() ? "" : Describe(v[0]);
        // An element that differs from the first turns the type into "mixed", so [1, true] gives
        // "mixed[2]" and cannot pass for an int list of the same length.
        for (const Json& e : v)
            if (Describe(e) != element) element = "mixed";
        return element + "[" + std::to_string(v.size()) + "]";
    }
    return v.type_name();
}

using Members = std::vector<std::pair<std::string, std::string>>;

Members MembersOf(const Json& object) {
    Members out;
    for (const auto& [key, value] : object.items()) out.emplace_back(key, Describe(value));
    return out;
}

Members Ints(std::initializer_list<const char*> names) {
    Members out;
    for (const char* n : names) out.emplace_back(n, "int");
    return out;
}

Members Concat(std::initializer_list<Members> parts) {
    Members out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The stored game: the endless run's suspended game (temp4), and the round of a classic match inside temp6.
Members GameMembers(const std::string& scoreList) {
    // This is the stored order, and the comparison goes by position, so a new stored member has to
    // be entered at its own place. scoreList is a parameter because its length is part of the
    // text: "int[3]" for temp4, "[0]" inside temp6.
    return Concat({{{"formatVersion", "int"}, {"enabled", "bool"}},
                 Ints({"rounds", "life", "score", "koikoiSuccess", "koikoiBlock"}),
                 {{"tsukiHana", "bool"}, {"kuttukiTeshi", "bool"}},
                 Ints({"koikoi", "currentPlayer", "oya", "fudaIndex"}),
                 {{"rewarded", "bool"}},
                 Ints({"randomSeed", "randomCount"}),
                 {{"agari", "bool"}},
                 Ints({"winner", "inputTefuda", "gameStartTime", "resultRounds", "workKoikoiSuccess",
                       "workKoikoiSuccessCpu", "workKoikoiCountCpu", "workKoikoiChance", "workKoikoiCount"}),
                 {{"yakuCount", "int[15]"},
                  {"fudaOrder", "int[48]"},
                  {"bafuda", "int[14]"},
                  {"fuda", "{torifuda:int[45],tefuda:int[14]}[2]"},
                  {"scoreList", scoreList},
                  {"adjustCount", "int[3]"},
                  {"tryCount", "int[3]"},
                  {"owedGachaRank", "int"},
                  {"opponent", "int"},
                  {"laidVoidMonths", "int[2]"}}});
}

// A member list as Describe gives a nested object.
std::string ObjectOf(const Members& members) {
    // This must build the same text as Describe, separators included, because it is compared with
    // what Describe makes of the game nested in temp6.
    std::string out = "{";
    for (const auto& [key, type] : members) out += (out.size() > 1 ? "," : "") + key + ":" + type;
    return out + "}";
}

// The expected stored form of each record (the game record holds three score-list entries).
const std::vector<std::pair<std::string, Members>>& Expected() {
    // The rows are in key order, and the tests pair row i with entry i of Snapshots(), so both
    // lists must change together. Capitals count as well: the option record stores "KuttukiTeshi"
    // and "StartCount", while the game record has "kuttukiTeshi".
    static const std::vector<std::pair<std::string, Members>> expected = {
        {"temp1",
         {{"formatVersion", "int"},
          {"bgmVolume", "float"},
          {"seVolume", "float"},
          {"voiceVolume", "float"},
          {"resolution", "int"},
          {"animationSpeed", "int"},
          {"guide", "bool"},
          {"hint", "bool"},
          {"tsukiHana", "bool"},
          {"KuttukiTeshi", "bool"},
          {"StartCount", "int"},
          {"opponent", "int"},
          {"advice", "bool"}}},
        {"temp2", {{"formatVersion", "int"}, {"clearList", "bool[200]"}}},
        {"temp3", Concat({Ints({"formatVersion",    "playCount",       "roundCount",      "aveRoundCount",
                                "maxRoundCount",    "maxScore",        "totalScore",      "aveTotalScore",
                                "totalScoreCpu",    "winCount",        "loseCount",       "drawCount",
                                "maxStraightWin",   "maxStraightLose", "maxRoundScore",   "koikoiChance",
                                "koikoiCount",      "koikoiSuccess",   "koikoiChanceCpu", "koikoiCountCpu",
                                "koikoiSuccessCpu", "overNanamon",     "overNanamonCpu",  "straightWin",
                                "straightLose",     "gameStartTime",   "gameRounds"}),
                          {{"yakuCount", "int[15]"}, {"hiScoreList", "{score:int,rounds:int,opponent:int}[10]"}}})},
        {"temp4", GameMembers("int[3]")},
        {"temp5",
         {{"formatVersion", "int"},
          {"rankS", "int[1024]"},
          {"rankA", "int[1024]"},
          {"rankB", "int[1024]"},
          {"newRankS", "bool[1024]"},
          {"newRankA", "bool[1024]"},
          {"newRankB", "bool[1024]"}}},
        {"temp6",
         Concat({{{"formatVersion", "int"},
                  {"enabled", "bool"},
                  {"rules", "{months:int,winnerDeals:bool,doubleAtSeven:bool,doubleOnKoikoi:bool,dealerPrivilege:bool}"}},
                 Ints({"opponent", "firstDealer", "startTime", "resultRounds"}),
                 {{"table", "{dealer:int,winner:int,player:int,opponent:int}[2]"}},
                 {{"game", ObjectOf(GameMembers("[0]"))}},
                 {{"byLength", "{played:int,won:int,drawn:int,lost:int}[3]"}},
                 Ints({"bestMargin", "straightWin", "maxStraightWin", "roundsWon", "straightLose", "lastMode"})})},
    };
    return expected;
}

std::string Hex(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: where char is signed, a byte of 0x80 or more would be negative
    // and c >> 4 would index before the digits. As it is, 0xa7 splits into 10 and 7 and gives
    // "a7".
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Runs a shell command quietly; its exit status. The command carries the key, so it is never printed.
int RunQuietly(const std::string& command) {
    // Compare the result with 0 only. On POSIX systems std::system returns a wait status, so a
    // command that exits with 1 typically shows up as 256.
    return std::system((command + " 2>/dev/null").c_str());
}

std::string OpensslArgs() {
    // -K and -iv take the raw bytes as hex, so openssl derives nothing from a password and expects
    // no salt header. -a with -A handles Base64 on a single line, which is how the values are
    // stored.
    return " -aes-256-cbc -K " + Hex(Crypt::config::kAesKey) + " -iv " + Hex(Crypt::config::kAesIV) +
           " -a -A";
}

class StoredFormat : public test::StorageTest {
protected:
    // Each of the six records gets a change before the save. The three ScoreList entries matter to
    // the tests: Expected() has "int[3]" for temp4, so another count would fail them.
    void FillAndSave() {
        Manager().LoadAllData();
        Manager().OptionData().BgmVolume = 0.8f;
        Manager().OptionData().StartCount = 19;
        Manager().AchievementData().ClearList[5] = true;
        Manager().RecordsData().CheckHiScore(120, 9);
        Manager().GameData().ScoreList = {4, 0, 12};
        Manager().GameData().FudaOrder[47] = 47;
        Manager().CollectionData().RankA[0] = 1;
        Manager().ClassicData().Table = {{0, 0, 6, 0}, {0, 2, 0, 0}};
        Manager().SaveAllData();
    }
    // The JSON text of each record, in key order.
    std::vector<std::string> Snapshots() {
        return {Manager().OptionData().StoreBackupString(), Manager().AchievementData().StoreBackupString(),
                Manager().RecordsData().StoreBackupString(), Manager().GameData().StoreBackupString(),
                Manager().CollectionData().StoreBackupString(), Manager().ClassicData().StoreBackupString()};
    }
};

}  // namespace

TEST_F(StoredFormat, RecordsWriteTheirMembersInOrder) {
    FillAndSave();
    const std::vector<std::string> snapshots = Snapshots();
    for (size_t i = 0; i < Expected().size(); ++i) {
        SCOPED_TRACE(Expected()[i].first);
        const Json json = Json::parse(snapshots[i]);
        // Vector equality checks names, types and order together, so a renamed, moved, added or
        // missing member fails here.
        EXPECT_EQ(MembersOf(json), Expected()[i].second);
        EXPECT_EQ(json["formatVersion"], 1);
    }
}

TEST_F(StoredFormat, FreshOptionRecordText) {
    // The literal text pins the default values as well as the format. The volumes keep their ".0",
    // which is what makes them read back as floats.
    EXPECT_EQ(
        OptionSaveData().StoreBackupString(),
        R"({"formatVersion":1,"bgmVolume":1.0,"seVolume":1.0,"voiceVolume":1.0,"resolution":4,)"
        R"("animationSpeed":1,"guide":true,"hint":true,"tsukiHana":true,"KuttukiTeshi":false,"StartCount":0,)"
        R"("opponent":0,"advice":false})");
    OptionSaveData option;
    option.BgmVolume = 0.8f;
    // The comma after 0.8 is part of the check: a float widened to double would be written as
    // 0.800000011920929 and would not match.
    EXPECT_NE(option.StoreBackupString().find("\"bgmVolume\":0.8,"), std::string::npos);
}

TEST_F(StoredFormat, StoredValuesDecryptWithOpensslAndGunzip) {
    FillAndSave();
    const std::vector<std::string> snapshots = Snapshots();
    const auto work = dir.Path() / "cli";
    std::filesystem::create_directory(work);
    for (size_t i = 0; i < Expected().size(); ++i) {
        const std::string& key = Expected()[i].first;
        SCOPED_TRACE(key);
        const auto stored = Prefs().GetString(key);
        ASSERT_TRUE(stored);
        const auto b64 = work / (key + ".b64"), gz = work / (key + ".gz"), json = work / (key + ".json");
        test::WriteAll(b64, *stored);
        // openssl undoes the Base64 and the cipher in one step and leaves a GZip file. The
        // commands are asserted because each later step reads the file the previous one wrote.
        ASSERT_EQ(RunQuietly("openssl enc -d" + OpensslArgs() + " -in '" + b64.string() + "' -out '" +
                             gz.string() + "'"),
                  0)
            << "openssl could not decrypt the stored value";
        ASSERT_EQ(RunQuietly("gzip -d -c '" + gz.string() + "' > '" + json.string() + "'"), 0);
        const std::string text = test::ReadAll(json);
        // The text has to match byte for byte, so the storage chain may add or drop nothing around
        // the JSON.
        EXPECT_EQ(text, snapshots[i]);
        EXPECT_EQ(MembersOf(Json::parse(text)), Expected()[i].second);
    }
}

TEST_F(StoredFormat, ValuesPackedByGzipAndOpensslLoad) {
    const auto work = dir.Path() / "cli";
    std::filesystem::create_directory(work);
    OptionSaveData option;
    // Neither value is the default, which is 0 for StartCount and true for Hint, so a load that
    // ended with a new record would not pass the checks at the end.
    option.StartCount = 42;
    option.Hint = false;
    // gzip replaces temp1.json with temp1.json.gz, the name openssl then reads. Both use relative
    // names, hence the change into the work folder.
    test::WriteAll(work / "temp1.json", option.StoreBackupString());
    // gzip writes a file name and time into its header; the reader accepts any valid stream.
    ASSERT_EQ(RunQuietly("cd '" + work.string() + "' && gzip -9 temp1.json && openssl enc -e" +
                         OpensslArgs() + " -in temp1.json.gz -out temp1.b64"),
              0);
    // The value goes in under the record's own key before LoadAllData, which then reads it like
    // one that SaveAllData wrote.
    Prefs().SetString("temp1", test::ReadAll(work / "temp1.b64"));
    Prefs().Save();
    Manager().LoadAllData();
    EXPECT_TRUE(Manager().IsLoadSuccess());
    EXPECT_EQ(Manager().OptionData().StartCount, 42);
    EXPECT_FALSE(Manager().OptionData().Hint);
}
