// koikoi-sim dump-save: decrypts and prints every stored save record as JSON, for support and
// debugging. The data directory is opened for reading only; a damaged record is reported with the
// stage that fails, and the others are still printed. Values the game kept aside (records it could
// not read, databases moved aside) are listed; they do not count as damage.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <stdexcept>

#include "app/sim/SimCommand.h"
#include "data/AtomicDataList.h"
#include "data/CompJsonLoader.h"
#include "data/FileUtility.h"
#include "data/PreferencesStore.h"
#include "data/PrefsUtility.h"
#include "data/SaveJson.h"
#include "data/SetAsideValues.h"
#include "game/SavedGameConversion.h"
#include "game/classic/ClassicRecords.h"

namespace koikoi::sim {

namespace {

constexpr const char* kRecordNames[] = {"OptionData", "AchievementData", "RecordsData", "GameData",
                                        "CollectionData", "ClassicData"};
constexpr size_t kRecordCount = std::size(kRecordNames);

// One stored record: "ok" with its JSON, or "damaged" with the failure (and the JSON when it parses
// but does not fit the record).
Json Describe(const std::function<std::string()>& unpack, size_t record, bool& damaged) {
    Json out = Json::object();
    out["record"] = kRecordNames[record];
    std::string text;
    try {
        text = unpack();
    } catch (const std::exception& e) {
        out["status"] = "damaged";
        out["error"] = FailureText(e);
        damaged = true;
        return out;
    }
    try {
        const Json json = SaveJson::Parse(text);
        out["json"] = json;
        AtomicDataList records;
        records.SaveList()[record]->RestoreBackupString(text);
        // A game record is judged as the game judges it when it resumes: one it would refuse is no
        // game to resume, so it is not "ok".
        const bool gameRecord = records.SaveList()[record] == &records.GameData();
        if (const auto problem = gameRecord ? ResumeProblem(records.GameData()) : std::nullopt)
            throw std::runtime_error("the interrupted game cannot be resumed: " + *problem);
        const bool classicRecord = records.SaveList()[record] == &records.ClassicData();
        if (const auto problem = classicRecord ? ClassicRecords::ResumeProblem(records.ClassicData()) : std::nullopt)
            throw std::runtime_error("the suspended classic match cannot be resumed: " + *problem);
        out["status"] = "ok";
    } catch (const std::exception& e) {
        out["status"] = "damaged";
        out["error"] = FailureText(e);
        if (!out.contains("json")) out["text"] = text;
        damaged = true;
    }
    return out;
}

int RunDumpSave(const Args& args) {
    args.RejectUnknown({}, {"--data-dir"});
    const auto dirText = args.Value("--data-dir");
    if (!dirText) throw UsageError{"--data-dir DIR is required"};
    const std::filesystem::path dir = *dirText;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        throw UsageError{"'" + dir.string() + "' is not a directory"};

    bool damaged = false;
    Json out = Json::object();
    out["dataDirectory"] = dir.string();

    Json prefs = Json::object();
    if (std::filesystem::exists(dir / PreferencesStore::kFileName, ec)) {
        try {
            PreferencesStore store(dir, {.readOnly = true});
            for (size_t r = 0; r < kRecordCount; ++r) {
                const std::string key = KeyHolder::Get(static_cast<SaveKey>(r + 1));
                const std::optional<std::string> stored = store.GetString(key);
                if (!stored) {
                    prefs[key] = Json{{"record", kRecordNames[r]}, {"status", "missing"}};
                    continue;
                }
                prefs[key] = Describe([&] { return PrefsUtility::UnpackCompressed(*stored); }, r, damaged);
            }
            // Kept aside: whether each reads now, without counting it as damage.
            Json kept = Json::object();
            for (size_t r = 0; r < kRecordCount; ++r) {
                const std::string key = KeyHolder::Get(static_cast<SaveKey>(r + 1));
                for (const std::string& name : SetAsideValues::List(store, key)) {
                    const std::string value = store.GetString(name).value_or("");
                    bool unused = false;
                    Json entry = Describe([&] { return PrefsUtility::UnpackCompressed(value); }, r, unused);
                    entry["bytes"] = value.size();
                    kept[name] = std::move(entry);
                }
            }
            if (!kept.empty()) prefs["keptAside"] = std::move(kept);
        } catch (const std::exception& e) {
            prefs = Json{{"status", "damaged"}, {"error", FailureText(e)}};
            damaged = true;
        }
    } else {
        prefs = Json{{"status", "missing"}};
    }
    out["preferences"] = prefs;

    // Databases the game moved aside because it could not use them.
    Json movedAside = Json::array();
    const std::string asidePrefix = std::string(PreferencesStore::kFileName) + ".damaged-";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(asidePrefix, 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            movedAside.push_back(name);
    }
    if (!movedAside.empty()) {
        std::sort(movedAside.begin(), movedAside.end());
        out["movedAside"] = std::move(movedAside);
    }

    // Records kept in the file store, with their backups, when there are any.
    Json files = Json::object();
    for (size_t r = 0; r < kRecordCount; ++r) {
        const std::string base = KeyHolder::Get(static_cast<SaveKey>(r + 1)) + ".jsoncomp";
        for (const std::string& name : {base, base + ".back1", base + ".back2"}) {
            if (!std::filesystem::exists(dir / name, ec)) continue;
            files[name] = Describe(
                [&] {
                    const auto bytes = FileUtility::ReadFile(dir / name, size_t{64} << 20);
                    return CompJsonLoader::UnpackFile(bytes ? *bytes : Bytes{});
                },
                r, damaged);
        }
    }
    if (!files.empty()) out["files"] = files;

    std::printf("%s\n", out.dump(2).c_str());
    if (damaged) std::fprintf(stderr, "koikoi-sim dump-save: some stored data is damaged (see \"error\")\n");
    return damaged ? 1 : 0;
}

}  // namespace

// Registered by hand: the command's name has a dash, which KOIKOI_SIM_COMMAND's identifier cannot hold.
const bool registered =
    RegisterCommand({"dump-save", "dump-save --data-dir DIR",
                     "prints every stored save record and what was kept aside as JSON (exit 1 when a live "
                     "record is damaged)",
                     RunDumpSave});

}  // namespace koikoi::sim
