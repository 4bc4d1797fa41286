// A phone that dies at any moment: the real game runs headless, riding races back to back and
// taking every payout, and is killed with SIGKILL, either at a random moment or just after it
// has opened a save's temporary file (so inside the save). Every run continues from what the
// one before left on disk. After each kill the save must read back, and it must hold at least
// the money and level of the last payout the game reported as saved ("Progress saved after a
// payout: money M, level L" is logged only once the file is on disk).
//
// The checks need two things that a random kill may not give on a loaded machine (a sanitizer
// build with eight tests at once): a payout on disk, and a kill inside a save. The test waits for
// them instead of hoping: the first run is killed only once it has saved a payout, a run aimed at
// a save is killed the moment the save's temporary file appears, and aimed runs go on until one
// has landed inside a save. Every wait has a generous limit that ends it as soon as the event comes.
//
// MC_CRASH_RUNS sets the number of runs (default 30, about 15 s; 12 under a sanitizer, whose
// game starts several times slower); scripts/crash_safety.sh runs more.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "game/save/CacheResource.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/PlayerSaveDataJson.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kDefaultRuns = 12;
#else
constexpr int kDefaultRuns = 30;
#endif

int Runs() {
  const char* v = std::getenv("MC_CRASH_RUNS");
  return v && std::atoi(v) > 0 ? std::atoi(v) : kDefaultRuns;
}

// Holds the finger down for most of each second and lifts it briefly: that rides, and on the
// result screen it taps "no thanks" (at 270,775 of the 540 x 960 screen), taking the payout.
void WriteScript(const fs::path& path) {
  std::ofstream out(path);
  out << "{\"events\":[";
  for (int i = 0; i < 4000; ++i)
    out << (i ? "," : "") << "{\"t\":" << i + 1 << ",\"down\":true,\"x\":270,\"y\":775},{\"t\":" << i + 1.9
        << ",\"down\":false,\"x\":270,\"y\":775}";
  out << "]}";
}

pid_t StartGame(const fs::path& dataDir, const fs::path& script, const fs::path& log, unsigned seed) {
  const std::string seedText = std::to_string(seed);
  std::vector<std::string> args = {MC_GAME_BINARY, "--headless",  "--frames",     "100000000",
                                   "--data-dir",   dataDir.string(), "--script", script.string(),
                                   "--seed",       seedText,      "--content",    MC_CONTENT_DIR};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Forgets the events of earlier runs, so a wait counts only this run's saves.
void DrainEvents(int inotifyFd) {
  alignas(inotify_event) char buf[4096];
  while (::read(inotifyFd, buf, sizeof buf) > 0) {
  }
}

// Waits until the game has opened the temporary file of its `nth` save (or the time is up).
bool WaitForSaveStart(int inotifyFd, int nth, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  int seen = 0;
  alignas(inotify_event) char buf[4096];
  while (Clock::now() < end) {
    pollfd p{inotifyFd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::read(inotifyFd, buf, sizeof buf);
    for (ssize_t off = 0; off < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + off);
      if (e->len && std::string(e->name) == "db.data.tmp" && ++seen >= nth) return true;
      off += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  return false;
}

struct Payout {
  int money = -1;
  int level = -1;
};

// The last payout the run reported as on disk.
Payout LastSavedPayout(const fs::path& log) {
  static const std::regex line(R"(Progress saved after [^:]*payout[^:]*: money (\d+), level (\d+))");
  std::ifstream in(log);
  Payout last;
  std::smatch m;
  for (std::string s; std::getline(in, s);)
    if (std::regex_search(s, m, line)) last = {std::stoi(m[1]), std::stoi(m[2])};
  return last;
}

int CorruptFiles(const fs::path& cache) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(cache)) n += e.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

}  // namespace

TEST(CrashSafety, KilledAtAnyMomentTheSaveReadsBackAndHoldsTheLastPayout) {
  testing_support::LogCapture logs;
  testing_support::TempDir dir;
  const fs::path data = dir.Path() / "phone";
  const fs::path cache = data / "GameCache";
  fs::create_directories(cache);
  const fs::path script = dir.Path() / "ride.json";
  WriteScript(script);

  const int inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(inotifyFd, 0);
  ASSERT_GE(inotify_add_watch(inotifyFd, cache.c_str(), IN_CREATE), 0);

  std::mt19937 rng(20261224);
  const int runs = Runs();
  int atRandom = 0, atSave = 0, insideSave = 0, payouts = 0, unreadable = 0, older = 0, noSaveYet = 0;
  Payout reported;  // the last payout any run reported as saved
  // Generous: only a machine that cannot run the game at all reaches them.
  constexpr auto kPayoutLimit = std::chrono::seconds(240);
  constexpr auto kSaveLimit = std::chrono::seconds(60);
  constexpr int kMaxExtraAimedRuns = 20;
  int run = 0;
  for (; run < runs || (insideSave == 0 && run < runs + kMaxExtraAimedRuns); ++run) {
    const fs::path log = dir.Path() / ("run" + std::to_string(run) + ".log");
    DrainEvents(inotifyFd);
    const pid_t pid = StartGame(data, script, log, rng());
    ASSERT_GT(pid, 0) << "cannot start " << MC_GAME_BINARY;
    // Past the planned runs, only aimed runs: they go on until one lands inside a save.
    const bool aimAtSave = run % 2 == 1 || run >= runs;
    if (run == 0) {
      // The payout every later run is held to: waited for, not hoped for.
      ++atRandom;
      const auto until = Clock::now() + kPayoutLimit;
      while (LastSavedPayout(log).money < 0 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_GE(LastSavedPayout(log).money, 0) << "no payout saved within " << kPayoutLimit.count() << " s";
    } else if (aimAtSave) {
      ++atSave;
      // Killed as soon as the save has made its temporary file: writing and flushing it take
      // far longer than the kill does to land.
      WaitForSaveStart(inotifyFd, std::uniform_int_distribution<int>(1, 4)(rng), kSaveLimit);
    } else {
      ++atRandom;
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 1500)(rng)));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " ended by itself, status " << status;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(cache / "db.data.tmp", ec))) ++insideSave;

    const Payout last = LastSavedPayout(log);
    if (last.money >= 0) {
      ++payouts;
      reported = last;
    }

    // Read back exactly as the next start does.
    mc::CacheResource::SetPersistentDataPath(data.string());
    const int corruptBefore = CorruptFiles(cache);
    const bool hadFile = fs::exists(cache / "db.data");
    mc::CacheResource::CheckCacheDir(true);
    const auto text = mc::CacheResource::Load("SaveData");
    mc::PlayerSaveData saved = mc::PlayerSaveData::FirstStart();
    std::string error;
    const bool readable = text && mc::PlayerSaveDataJson::FromJson(*text, saved, error);
    if (!hadFile && reported.money < 0) {
      ++noSaveYet;
    } else if (!readable || CorruptFiles(cache) != corruptBefore) {
      ++unreadable;
      ADD_FAILURE() << "run " << run << ": the save does not read back (" << error << ")";
    } else if (saved.Moneys < reported.money || saved.Level < reported.level) {
      ++older;
      ADD_FAILURE() << "run " << run << ": on disk money " << saved.Moneys << ", level " << saved.Level
                    << "; the last payout saved had money " << reported.money << ", level " << reported.level;
    }
  }
  ::close(inotifyFd);
  mc::CacheResource::SetPersistentDataPath("");
  mc::CacheResource::_data.clear();

  std::printf(
      "crash safety: %d runs killed (%d at a random moment, %d aimed at a save), %d of them inside a save "
      "(its temporary file left behind); %d runs had taken a payout; %d unreadable saves, %d older than the "
      "last payout, %d before any save; final money %d, level %d\n",
      run, atRandom, atSave, insideSave, payouts, unreadable, older, noSaveYet, reported.money, reported.level);
  EXPECT_EQ(0, unreadable);
  EXPECT_EQ(0, older);
  EXPECT_GT(insideSave, 0) << "no kill landed inside a save";
  EXPECT_GT(payouts, 0) << "no run took a payout: the script no longer reaches the result screen";
}
