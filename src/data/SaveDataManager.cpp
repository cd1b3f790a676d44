/*
 * Loads the save records at boot, saves them together, and collects what went wrong for a later
 * notice. Initialize opens the store first and then runs LoadAllData, whose success flag decides
 * whether SaveAllData may write. Failures become entries in _problems, where _told marks how many
 * have been handed out. Entries below that mark stay in the list, so the mark remains valid and
 * repeats are still recognised.
 */
#include "data/SaveDataManager.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "core/Log.h"
#include "data/PrefsUtility.h"
#include "data/PreservationPlace.h"
#include "data/SaveStorage.h"
#include "data/SetAsideValues.h"

namespace koikoi {

namespace {

// A record whose stored value did not read.
struct Unreadable {
    // Position in SaveList(), which ResetRecord takes to find the record again.
    size_t index;
    std::string key;
    std::optional<std::string> stored;  // the bytes to keep aside (none for a record of the file store)
    std::string failure;
};

}  // namespace

// Works in two passes: the first tries each record and notes the failures, the second resets those
// records and keeps their stored values. The success flag is set only at the end of either path,
// so a throw on the way does not switch saving on. It also becomes true when records were set
// aside.
void SaveDataManager::LoadAllData() {
    std::vector<Unreadable> unreadable;
    try {
        const auto& list = _current.SaveList();
        for (size_t i = 0; i < list.size(); ++i) {
            LowSaveData& record = *list[i];
            const bool prefs = dynamic_cast<const ModePrefs*>(&record.Place()) != nullptr;
            const std::string key = record.StorageKey();
            // Load() can return normally although a value was unreadable; a changed count is then
            // the only sign, so the count is taken before each record.
            const int before = PrefsUtility::UnreadableCount();
            std::string failure;
            try {
                record.Load();
            } catch (const PreferencesError&) {
                throw;  // the store itself: nothing can be told apart from damage
            } catch (const std::exception& e) {
                failure = FailureText(e);
            }
            if (failure.empty() && PrefsUtility::UnreadableCount() != before)
                failure = "the stored value does not decrypt or decompress";
            if (failure.empty()) continue;
            unreadable.push_back(
                {i, key, prefs ? SaveStorage::Prefs().GetString(key) : std::nullopt, failure});
        }
        if (unreadable.empty()) {
            _isLoadSuccess = true;
            return;
        }
        // A failed load may have filled part of the record: RecordsSaveData::CopyData, for one,
        // can replace YakuCount and then throw on the high scores. The reset removes such a mix.
        for (const Unreadable& u : unreadable) _current.ResetRecord(u.index);
        // Every unreadable value is kept aside in one commit before any save may replace it.
        PreferencesStore& store = SaveStorage::Prefs();
        // One problem covers all the records: their keys go into what, and the detail joins the
        // texts as "key: failure; key: failure".
        SaveProblem problem{SaveProblem::Kind::RecordsSetAside, StoreFailure::Other, {}, {}};
        {
            PreferencesStore::Batch batch(store);
            for (const Unreadable& u : unreadable) {
                std::string kept = "(not kept: the record is not in the preferences store)";
                if (u.stored)
                    kept = SetAsideValues::Keep(store, u.key, *u.stored, SetAsideValues::kDamaged,
                                                std::time(nullptr));
                Log::Warning("LoadAllData() " + u.key + " cannot be read (" + u.failure +
                             "); kept aside as " + kept + ", the record starts from its defaults");
                problem.what.push_back(u.key);
                problem.detail += (problem.detail.empty() ? "" : "; ") + u.key + ": " + u.failure;
            }
            batch.Commit();
        }
        AddProblem(std::move(problem));
        // Set only after the commit, because from here on SaveAllData may replace the values that
        // were just copied aside.
        _isLoadSuccess = true;
    } catch (const std::exception& e) {
        Log::Warning("LoadAllData() " + FailureText(e));
        // The cast gives null for an exception that is not a PreferencesError, and the cause is
        // then Other.
        const auto* store = dynamic_cast<const PreferencesError*>(&e);
        AddProblem(
            {SaveProblem::Kind::NotLoaded, store ? store->Cause() : StoreFailure::Other, {}, FailureText(e)});
        throw;
    }
}

void SaveDataManager::SaveAllData() {
    if (!_isLoadSuccess) {
        Log::Warning("SaveAllData() IsLoadSuccess == false");
        return;
    }
    try {
        PreferencesStore::Batch batch(SaveStorage::Prefs());
        _current.SaveAll();
        batch.Commit();
        // A failure that passed (the other instance let go of the store) is not told any more.
        const auto untold = _problems.begin() + static_cast<std::ptrdiff_t>(_told);
        // The search starts at _told, so only untold entries can go. With _told at 2 and four
        // problems, a NotSaved at index 3 is erased, while one at index 1 stays.
        _problems.erase(
            std::remove_if(untold, _problems.end(),
                           [](const SaveProblem& p) { return p.kind == SaveProblem::Kind::NotSaved; }),
            _problems.end());
    } catch (const std::exception& e) {
        Log::Warning("SaveAllData() " + FailureText(e));
        ReportSaveFailure(e);
        throw;
    }
}

void SaveDataManager::ReportSaveFailure(const std::exception& failure) {
    ++_failedSaves;
    const auto* store = dynamic_cast<const PreferencesError*>(&failure);
    AddProblem({SaveProblem::Kind::NotSaved,
                store ? store->Cause() : StoreFailure::Other,
                {},
                FailureText(failure)});
}

void SaveDataManager::AddProblem(SaveProblem problem) {
    // The detail is not compared, so the first failure's text is the one kept. Problems already
    // told count too: the same one is not told again.
    for (const SaveProblem& p : _problems)
        if (p.kind == problem.kind && p.cause == problem.cause && p.what == problem.what) return;
    _problems.push_back(std::move(problem));
}

std::vector<SaveProblem> SaveDataManager::TakeUntoldProblems() {
    // With five problems and _told at 3, this copies the entries at 3 and 4; a second call
    // straight after returns an empty list.
    std::vector<SaveProblem> untold(_problems.begin() + static_cast<std::ptrdiff_t>(_told), _problems.end());
    _told = _problems.size();
    return untold;
}

bool SaveDataUtility::Initialize(const std::filesystem::path& dataDirectory) {
    SaveDataManager& manager = SaveDataManager::Instance();
    try {
        if (const auto aside = SaveStorage::Open(dataDirectory))
            manager.AddProblem({SaveProblem::Kind::StoreSetAside,
                                StoreFailure::Damaged,
                                {aside->filename().string()},
                                aside->string()});
    } catch (const std::exception& e) {
        Log::Warning("LoadAllData() " + FailureText(e));
        const auto* store = dynamic_cast<const PreferencesError*>(&e);
        manager.AddProblem(
            {SaveProblem::Kind::NotLoaded, store ? store->Cause() : StoreFailure::Other, {}, FailureText(e)});
        // Without an open store there is nothing to load from, so LoadAllData is not tried.
        return false;
    }
    try {
        manager.LoadAllData();
    } catch (const std::exception&) {
        // Logged by LoadAllData; the run goes on with defaults and saving switched off.
    }
    // The records loaded, so the result stays true although nothing can be written. The problem is
    // added directly and not through ReportSaveFailure, since no save has failed yet and
    // FailedSaves() must not rise.
    if (manager.IsLoadSuccess() && !SaveStorage::Prefs().Writable()) {
        const std::string what = SaveStorage::Prefs().File().string() + " can be read but not written";
        Log::Warning("LoadAllData() " + what + ": progress will not be kept this run");
        manager.AddProblem({SaveProblem::Kind::NotSaved, SaveStorage::Prefs().ReadOnlyCause(), {}, what});
    }
    return manager.IsLoadSuccess();
}

}  // namespace koikoi
