// koikoi-sim restore-save --data-dir DIR KEY: puts a value the game kept aside (listed by dump-save,
// such as temp3.damaged.1790000000) back in place of its record. The value must read with this build;
// the record's current value, when there is one, is kept aside in its turn (temp3.replaced.<time>), so
// that nothing is lost. Run it while the game is not running: the game writes every record at its next
// save.
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/sim/SimCommand.h"
#include "data/AtomicDataList.h"
#include "data/KeyHolder.h"
#include "data/PreferencesStore.h"
#include "data/PrefsUtility.h"
#include "data/SetAsideValues.h"
#include "data/StorageError.h"

namespace koikoi::sim {

namespace {

// The index of the record stored under `key` in the save list, or nothing.
std::optional<size_t> RecordIndex(const std::string& key) {
    const size_t records = AtomicDataList().SaveList().size();
    for (size_t r = 0; r < records; ++r)
        if (KeyHolder::Get(static_cast<SaveKey>(r + 1)) == key) return r;
    return std::nullopt;
}

int RunRestoreSave(const Args& args) {
    args.RejectUnknown({}, {"--data-dir"});
    const auto dirText = args.Value("--data-dir");
    if (!dirText) throw UsageError{"--data-dir DIR is required"};
    const std::vector<std::string> keys = args.Positional({"--data-dir"});
    if (keys.size() != 1)
        throw UsageError{"give one KEY to restore (dump-save lists them under \"keptAside\")"};
    const std::string& kept = keys.front();
    const auto recordKey = SetAsideValues::RecordKeyOf(kept);
    const auto index = recordKey ? RecordIndex(*recordKey) : std::nullopt;
    if (!index)
        throw UsageError{"'" + kept + "' is not the key of a value kept aside (temp<N>.damaged.<time>)"};
    const std::filesystem::path dir = *dirText;
    std::error_code ec;
    if (!std::filesystem::exists(dir / PreferencesStore::kFileName, ec))
        throw UsageError{"'" + dir.string() + "' holds no preferences store"};

    try {
        PreferencesStore store(dir);
        const std::optional<std::string> value = store.GetString(kept);
        if (!value) {
            std::fprintf(stderr, "koikoi-sim restore-save: '%s' holds no value '%s'\n", dir.c_str(),
                         kept.c_str());
            return 1;
        }
        try {
            AtomicDataList records;
            records.SaveList()[*index]->RestoreBackupString(PrefsUtility::UnpackCompressed(*value));
        } catch (const std::exception& e) {
            std::fprintf(stderr,
                         "koikoi-sim restore-save: '%s' still cannot be read by this build (%s); nothing was "
                         "changed\n",
                         kept.c_str(), FailureText(e).c_str());
            return 1;
        }
        PreferencesStore::Batch batch(store);
        std::string replaced;
        if (const auto current = store.GetString(*recordKey); current && *current != *value)
            replaced = SetAsideValues::Keep(store, *recordKey, *current, SetAsideValues::kReplaced,
                                            std::time(nullptr));
        store.SetString(*recordKey, *value);
        store.DeleteKey(kept);
        batch.Commit();
        std::printf("%s restored from %s%s\n", recordKey->c_str(), kept.c_str(),
                    replaced.empty() ? "" : (" (its previous value is kept as " + replaced + ")").c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "koikoi-sim restore-save: %s\n", FailureText(e).c_str());
        return 1;
    }
}

}  // namespace

// Registered by hand: the command's name has a dash, which KOIKOI_SIM_COMMAND's identifier cannot hold.
const bool restoreRegistered = RegisterCommand(
    {"restore-save", "restore-save --data-dir DIR KEY",
     "puts a save value kept aside (see dump-save) back in place of its record", RunRestoreSave});

}  // namespace koikoi::sim
