// The log file is opened like every file the game writes in its data folder: the file itself or
// a new one. A link or a FIFO at its name is moved aside with a warning, never written through
// or waited on, and the rotated files keep their names.
#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/scene/Log.h"
#include "engine/scene/LogFileSink.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Reads a whole file into a string, which is how both tests inspect what reached the disk. The
// first test puts something other than a regular file at the log's path, opens, writes and closes
// the log, then checks the warning, the moved entry and the new file. The second drives the sink
// directly with a small size limit to force rotation.
std::string Text(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogFileTest, WhatIsNotARegularFileIsMovedAsideNeverWrittenThrough) {
  testing_support::TempDir dir;
  const fs::path file = dir.Path() / "motocourier.log";
  const fs::path outside = dir.Path() / "precious.txt";
  std::ofstream(outside) << "not yours\n";
  const struct {
    const char* kind;
    // A plain function pointer, so the lambdas capture nothing and receive both paths as
    // arguments.
    void (*place)(const fs::path& file, const fs::path& outside);
  } cases[] = {
      {"a symbolic link", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o, f); }},
      {"a FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directories(f / "inner"); }},
  };
  // Numbers the expected names: the cases share one folder, so they end in .moved-1, .moved-2 and
  // .moved-3.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Clears away the regular log left by the previous round so the next kind can take its place;
    // in the first round there is nothing to remove, which is no error.
    fs::remove(file);
    c.place(file, outside);
    testing_support::LogCapture log;
    eng::Log::OpenFile(file.string());
    eng::Log::Warning("a line for the file");
    eng::Log::CloseFile();
    const fs::path moved = file.string() + ".moved-" + std::to_string(++n);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "The log file's place " + file.string() +
                                                         " held no regular file; moved to " + moved.string() +
                                                         " (it was " + c.kind + ")"));
    // symlink_status looks at the entry itself; a check that follows links would accept a link to
    // a regular file below.
    EXPECT_TRUE(fs::exists(fs::symlink_status(moved)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_NE(Text(file).find("a line for the file"), std::string::npos);
    EXPECT_EQ(Text(outside), "not yours\n");
  }
}

TEST(LogFileTest, RotatesIntoNumberedFiles) {
  testing_support::TempDir dir;
  const fs::path file = dir.Path() / "game.log";
  auto sink = std::make_shared<eng::LogFileSink>(file, 100, 2);
  ASSERT_TRUE(sink->IsOpen()) << sink->Error();
  spdlog::logger logger("rotation", sink);
  // With the bare message a line is 28 characters plus a newline, 29 bytes, so three lines (87)
  // fit under the limit of 100 and a fourth does not. Twelve lines need at least four files, one
  // more than the current file and its two rotated ones, so the oldest lines are dropped and
  // game.3.log must not appear.
  logger.set_pattern("%v");
  for (int i = 0; i < 12; ++i) logger.info("line {:02} of the rotation test", i);
  EXPECT_EQ(eng::LogFileSink::RotatedName(file, 1), dir.Path() / "game.1.log");
  EXPECT_NE(Text(file).find("line 11"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.Path() / "game.1.log"));
  EXPECT_TRUE(fs::exists(dir.Path() / "game.2.log"));
  EXPECT_FALSE(fs::exists(dir.Path() / "game.3.log"));
  EXPECT_LE(fs::file_size(file), 100u);
}

}  // namespace
