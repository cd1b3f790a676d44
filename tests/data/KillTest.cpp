// A child process saves all records in a loop and is killed with SIGKILL at random moments. After
// every kill all five records load, each holding the content of the last save that the child
// reported or of the save it was in the middle of (and, in the preferences store, all five from the
// same save).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>
#include <utility>

#include "DataTestSupport.h"

using namespace koikoi;

namespace {

constexpr int kKills = 200;

void UseMode(SaveDataManager& manager, LowSaveData::Mode mode) {
    manager.OptionData().Setup(mode);
    manager.AchievementData().Setup(mode);
    manager.RecordsData().Setup(mode);
    manager.GameData().Setup(mode);
    manager.CollectionData().Setup(mode);
}

// Gives every record content that identifies save number n (with sizes that vary from save to save).
template <class Records>
void Fill(Records& m, int n) {
    m.OptionData().StartCount = n;
    m.AchievementData().ClearList.fill(false);
    m.AchievementData().ClearList[static_cast<size_t>(n) % 200] = true;
    m.RecordsData().PlayCount = n;
    m.RecordsData().HiScoreList[0] = {n, n % 9};
    m.GameData().Life = n;
    m.GameData().ScoreList.assign(static_cast<size_t>(n % 64), n);
    m.CollectionData().RankS.fill(0);
    m.CollectionData().RankS[static_cast<size_t>(n) % 1024] = n;
}

template <class Records>
std::array<LowSaveData*, 5> RecordList(Records& m) {
    return {&m.OptionData(), &m.AchievementData(), &m.RecordsData(), &m.GameData(), &m.CollectionData()};
}

// The JSON text of each record after save n (0: never saved), remembered for the next kills.
const std::array<std::string, 5>& Expected(int n) {
    static std::map<int, std::array<std::string, 5>> cache;
    auto it = cache.find(n);
    if (it == cache.end()) {
        AtomicDataList records;
        if (n > 0) Fill(records, n);
        std::array<std::string, 5> texts;
        for (size_t r = 0; r < texts.size(); ++r) texts[r] = RecordList(records)[r]->StoreBackupString();
        it = cache.emplace(n, std::move(texts)).first;
    }
    return it->second;
}

[[noreturn]] void ChildSaveLoop(const std::filesystem::path& dir, LowSaveData::Mode mode, int reportFd) {
    Log::SetConsole(false);
    SaveStorage::Open(dir);
    SaveDataManager::ResetInstance();
    SaveDataManager& manager = SaveDataManager::Instance();
    UseMode(manager, mode);
    manager.LoadAllData();
    int n = manager.RecordsData().PlayCount;
    const int ready = -1;
    if (::write(reportFd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) ::_exit(3);
    while (true) {
        ++n;
        Fill(manager, n);
        manager.SaveAllData();
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
    }
}

// Reads the child's next report, waiting for it at most a minute however busy the machine is.
bool ReadReport(int fd, int& n) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 60'000) == 1 && ::read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
}

// The saving child; killed and reaped when the test gives up on it early.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

}  // namespace

class KillTest : public ::testing::TestWithParam<LowSaveData::Mode> {};

TEST_P(KillTest, EveryRecordLoadsWithPreviousOrNewContent) {
    const LowSaveData::Mode mode = GetParam();
    test::TempDir dir;
    Log::SetConsole(false);
    std::mt19937 random(12345);
    std::array<int, 5> held{};  // the save number each record holds (0: never saved)
    double saveMicros = 1000;  // how long a save takes in this build and on this machine, as measured
    int saves = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        Child child{::fork()};
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            ::close(fds[0]);
            ChildSaveLoop(dir.Path(), mode, fds[1]);
        }
        ::close(fds[1]);
        // The child numbers its saves on from the records record's content.
        const int start = held[2];
        int reported = -1;  // the last save the child finished, if any
        int n = 0;
        // Wait for the child to be ready, then for a random number of its saves (none to two), then
        // kill it a random while later: within the next save or between two. Waiting for reports
        // rather than for a time lets the children save however slowly a busy machine runs them.
        ASSERT_TRUE(ReadReport(fds[0], n)) << "the child did not get ready";
        ASSERT_EQ(n, -1);
        const int waitFor = std::uniform_int_distribution<int>(0, 2)(random);
        const auto waitStart = std::chrono::steady_clock::now();
        for (int i = 0; i < waitFor; ++i) {
            ASSERT_TRUE(ReadReport(fds[0], n)) << "kill " << kill << ": the child stopped saving";
            reported = n;
            ++saves;
        }
        if (waitFor > 0) {
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - waitStart;
            saveMicros = 0.8 * saveMicros + 0.2 * took.count() / waitFor;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, static_cast<int>(saveMicros * 1.5))(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(std::exchange(child.pid, -1), &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            reported = n;
            ++saves;
        }
        ::close(fds[0]);

        SaveStorage::Open(dir.Path());
        SaveDataManager::ResetInstance();
        SaveDataManager& manager = SaveDataManager::Instance();
        UseMode(manager, mode);
        ASSERT_NO_THROW(manager.LoadAllData()) << "after kill " << kill;
        ASSERT_TRUE(manager.IsLoadSuccess());
        for (size_t r = 0; r < held.size(); ++r) {
            // Previous content: that of the last finished save (or what the record held before this
            // child); new content: that of the save in progress.
            const int previous = reported >= 0 ? reported : held[r];
            const int next = (reported >= 0 ? reported : start) + 1;
            const std::string actual = RecordList(manager)[r]->StoreBackupString();
            held[r] = actual == Expected(previous)[r] ? previous : actual == Expected(next)[r] ? next : -1;
            ASSERT_NE(held[r], -1) << "kill " << kill << ": record " << r + 1 << " holds neither save "
                                   << previous << " nor " << next << ": " << actual.substr(0, 300);
        }
        if (mode == LowSaveData::Mode::Prefs) {
            for (int h : held) ASSERT_EQ(h, held[0]) << "kill " << kill << ": all five come from one save";
        }
        SaveStorage::Close();
    }
    SaveDataManager::ResetInstance();
    Log::SetConsole(true);
    EXPECT_GT(saves, kKills / 2) << "the children should get to save between the kills";
    RecordProperty("saves", saves);
    std::printf("%d kills during %d saves (a save takes about %.0f us)\n", kKills, saves, saveMicros);
}

INSTANTIATE_TEST_SUITE_P(Stores, KillTest,
                         ::testing::Values(LowSaveData::Mode::Prefs, LowSaveData::Mode::CompJson),
                         [](const auto& info) {
                             return info.param == LowSaveData::Mode::Prefs ? "Prefs" : "CompJson";
                         });
