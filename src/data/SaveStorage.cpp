/*
 * Holds the one preferences store of the run and hands it out to its users. Open fills the slot,
 * moving a damaged database out of the way if it must, and Prefs and DataDirectory throw until
 * that has succeeded.
 */
#include "data/SaveStorage.h"

#include <ctime>
#include <memory>
#include <string>

#include "core/Log.h"
#include "data/StorageError.h"

namespace koikoi::SaveStorage {

namespace {

std::unique_ptr<PreferencesStore>& Slot() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

// Moves the damaged database and its journal files to a free "<file>.damaged-<time>" name.
std::filesystem::path RenameAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const std::string stem = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
    std::string aside = stem;
    std::error_code ec;
    // A taken name gets a counter: "-2" first, then "-3". symlink_status does not follow links, so
    // a dangling link also counts as taken.
    for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n)
        aside = stem + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) throw PreferencesError("cannot move the damaged " + file.string() + " aside: " + ec.message());
    // SQLite finds these files by the database's name, so they must not stay beside the new
    // database.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path journal = file.string() + suffix;
        if (fs::symlink_status(journal, ec).type() != fs::file_type::not_found)
            fs::rename(journal, aside + suffix, ec);
    }
    return aside;
}

}  // namespace

std::optional<std::filesystem::path> Open(const std::filesystem::path& dataDirectory,
                                          PreferencesStore::Options options) {
    // The old store is closed before the new one opens, and the slot stays empty if opening
    // throws.
    Slot().reset();
    try {
        Slot() = std::make_unique<PreferencesStore>(dataDirectory, options);
        return std::nullopt;
    } catch (const PreferencesError& e) {
        // Only damage justifies a replacement, and a read-only open must not rename anything;
        // other failures go to the caller.
        if (options.readOnly || e.Cause() != StoreFailure::Damaged) throw;
        const std::filesystem::path aside = RenameAside(dataDirectory / PreferencesStore::kFileName);
        Log::Warning("The preferences store cannot be used (" + e.FullText() + "); it was moved aside to " +
                     aside.string() + " and a new one is made");
        Slot() = std::make_unique<PreferencesStore>(dataDirectory, options);
        return aside;
    }
}

void Close() {
    Slot().reset();
}

bool IsOpen() {
    return Slot() != nullptr;
}

// The reference is valid only until the next Open() or Close(), which destroy the store.
PreferencesStore& Prefs() {
    if (!Slot()) throw PreferencesError("the save storage is not open");
    return *Slot();
}

const std::filesystem::path& DataDirectory() {
    return Prefs().Directory();
}

}  // namespace koikoi::SaveStorage
