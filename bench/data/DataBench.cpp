// Save data: encoding of the five records (JSON, GZip, AES, Base64), SaveAllData with its commit, and
// LoadAllData, on records filled as in a long-played game.
// The store lives in a fresh directory under KOIKOI_BENCH_DIR (default: the system's temporary folder).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/Log.h"
#include "data/PrefsUtility.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"

using namespace koikoi;

namespace {

// Records as they look after many games.
template <class Records>
void FillPlayed(Records& m) {
    m.OptionData().BgmVolume = 0.7f;
    for (size_t i = 0; i < 200; i += 3) m.AchievementData().ClearList[i] = true;
    auto& records = m.RecordsData();
    records.PlayCount = 812;
    records.RoundCount = 9120;
    records.WinCount = 4731;
    for (int i = 0; i < 15; ++i) records.YakuCount[static_cast<size_t>(i)] = 37 * i + 5;
    for (int i = 0; i < 10; ++i) records.CheckHiScore(300 - 7 * i, 20 + i);
    auto& game = m.GameData();
    game.Enabled = true;
    game.Life = 23;
    game.Score = 61;
    for (int i = 0; i < 48; ++i) game.FudaOrder[static_cast<size_t>(i)] = (i * 29) % 48;
    for (int i = 0; i < 14; ++i) game.Bafuda[static_cast<size_t>(i)] = i < 8 ? i * 5 : -1;
    for (auto& side : game.Fuda) {
        side.torifuda.fill(-1);
        side.tefuda.fill(-1);
        for (int i = 0; i < 8; ++i) side.tefuda[static_cast<size_t>(i)] = 40 - i;
    }
    game.ScoreList.assign(14, 6);
    auto& collection = m.CollectionData();
    for (size_t i = 0; i < 60; ++i) {
        collection.RankB[i] = 1;
        collection.NewRankB[i] = true;
    }
    for (size_t i = 0; i < 25; ++i) collection.RankA[i] = 1;
}

class BenchStorage {
public:
    BenchStorage() {
        const char* base = std::getenv("KOIKOI_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "koikoi-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        _dir = pattern;
        Log::SetConsole(false);
        SaveStorage::Open(_dir);
        SaveDataManager::ResetInstance();
        SaveDataManager::Instance().LoadAllData();
        FillPlayed(SaveDataManager::Instance());
        SaveDataManager::Instance().SaveAllData();
    }
    ~BenchStorage() {
        SaveStorage::Close();
        SaveDataManager::ResetInstance();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    const std::filesystem::path& Dir() const { return _dir; }

private:
    std::filesystem::path _dir;
};

void EncodeAllRecords(benchmark::State& state) {
    AtomicDataList records;
    FillPlayed(records);
    size_t stored = 0;
    for (auto _ : state) {
        stored = 0;
        for (LowSaveData* record : records.SaveList()) {
            const std::string value = PrefsUtility::EncodeCompressed(record->StoreBackupString());
            stored += value.size();
            benchmark::DoNotOptimize(value.data());
        }
    }
    state.counters["stored_bytes"] = static_cast<double>(stored);
}
BENCHMARK(EncodeAllRecords)->Unit(benchmark::kMicrosecond);

// Saves one after another, as fast as they go (paced:0), or paced as in the game, where the background
// checkpoint has finished before the next save (paced:1; the wait is not timed). A paced save may restart
// the write-ahead log, which syncs the log's header once: max_ms shows it.
void SaveAllData(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    BenchStorage storage;
    SaveDataManager& manager = SaveDataManager::Instance();
    std::vector<double> times;
    for (auto _ : state) {
        manager.GameData().RandomCount++;
        const auto start = std::chrono::steady_clock::now();
        manager.SaveAllData();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (paced) {
            state.PauseTiming();
            SaveStorage::Prefs().WaitForCheckpoint();
            state.ResumeTiming();
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters["max_ms"] = times.back();
}
BENCHMARK(SaveAllData)->ArgName("paced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed number of saves, for counting the syncs they make (strace -ff -e trace=fsync,fdatasync).
BENCHMARK(SaveAllData)->ArgName("paced")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(SaveAllData)->ArgName("paced")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1000);

void LoadAllData(benchmark::State& state) {
    BenchStorage storage;
    for (auto _ : state) {
        SaveDataManager::ResetInstance();
        SaveDataManager::Instance().LoadAllData();
        benchmark::DoNotOptimize(SaveDataManager::Instance().GameData().Life);
    }
}
BENCHMARK(LoadAllData)->Unit(benchmark::kMicrosecond);

}  // namespace
