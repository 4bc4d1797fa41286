// The executable refuses flags it cannot honour and fails when it has no first scene, each with
// a message and a non-zero exit status, so a script or CI that starts it learns that it did not run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/assets/ContentFolder.h"
#include "tests/support/TempDir.h"

namespace {

struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Quotes for the shell: every argument here is a plain word or a path of our own. `prefix` goes
// before the program (a change of folder, variables of its environment); `mode` is its first flag.
Outcome Start(const std::string& args, const std::string& prefix = "", const std::string& mode = "--headless") {
  const std::string command = prefix + "'" + MC_GAME_EXE + "' " + mode + " " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), p)) r.output += buffer.data();
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return r;
}

class CommandLineTest : public ::testing::Test {
 protected:
  testing_support::TempDir tmp;
  std::string DataDir() const { return "--data-dir '" + tmp.Str() + "/data'"; }
  std::string Assets() const { return "--content '" + (testing_support::SourceDir() / "assets").string() + "'"; }
};

TEST_F(CommandLineTest, FlagsItCannotHonourAreRefusedWithAMessage) {
  struct Case {
    const char* args;
    const char* mentions;
  };
  const Case cases[] = {
      {"--frames -5", "--frames"},
      {"--frames 0", "--frames"},
      {"--frames many", "--frames"},
      {"--dt nan", "--dt"},
      {"--dt inf", "--dt"},
      {"--dt 0", "--dt"},
      {"--dt -0.5", "--dt"},
      {"--dt 5", "--dt"},
      {"--seed -1", "--seed"},
      {"--seed 18446744073709551616", "--seed"},
      {"--seed 12x", "--seed"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.args);
    const Outcome r = Start(std::string(tc.args) + " " + DataDir() + " " + Assets());
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(tc.mentions), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("--- headless run ---"), std::string::npos) << "the game ran anyway";
  }
}

TEST_F(CommandLineTest, TheEdgesOfTheRangesStillRun) {
  const Outcome r = Start("--frames 3 --dt 1 --seed 18446744073709551615 " + DataDir() + " " + Assets());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("frames: 3"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, ShowFpsIsAFlagOfItsOwn) {
  const Outcome ok = Start("--show-fps --frames 2 " + DataDir() + " " + Assets());
  EXPECT_EQ(ok.status, 0) << ok.output;
  const Outcome bad = Start("--show-fps=maybe --frames 2 " + DataDir() + " " + Assets());
  EXPECT_NE(bad.status, 0) << bad.output;
}

TEST_F(CommandLineTest, NoFirstSceneIsAFailure) {
  // A content folder whose Boot scene holds a template member of the wrong type.
  testing_support::ContentFolder broken(tmp.Path() / "broken");
  broken.Add("Boot", "scenes/Boot.json", R"({"name":"Boot","objects":[{"name":5}]})", "scene").Publish(1);
  struct Case {
    std::string args;
    const char* mentions;
  };
  const Case cases[] = {
      {"--scene NoSuchScene " + Assets(), "NoSuchScene"},
      {"--content '" + broken.Root().string() + "'", "Boot"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.args);
    const Outcome r = Start("--frames 60 " + DataDir() + " " + tc.args);
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(std::string("The first scene ") + tc.mentions + " did not load"), std::string::npos)
        << r.output;
  }
}

// Refused content ends in a game that plays (a refused first stage gives way to the next one) or
// in a clear failure with a non-zero status (a refused table); the summary says which.
TEST_F(CommandLineTest, RefusedContentEndsInAPlayableGameOrAClearFailure) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    const char* changed;  // the file given a byte the catalog's digest does not know
    int status;
    const char* summary;
  } cases[] = {
      {"intact", nullptr, 0, "start-up: complete"},
      {"first stage refused", "templates/stages/Stage_First.json", 0,
       "start-up: fell back (the level started without a stage; loading Stage_First; stage Stage_First could not "
       "be loaded; riding 1_City)"},
      {"table refused", "config/RewardConfig_Res.json", 1,
       "start-up: stopped (the table RewardConfig_Res could not be loaded)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path content = tmp.Path() / "content";
    fs::remove_all(content);
    fs::copy(testing_support::SourceDir() / "assets", content, fs::copy_options::recursive);
    if (c.changed) std::ofstream(content / c.changed, std::ios::app) << " ";
    fs::remove_all(tmp.Path() / "data");
    const Outcome r = Start("--frames 900 " + DataDir() + " --content '" + content.string() + "'");
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.summary), std::string::npos) << r.output;
    if (c.status != 0) {
      EXPECT_NE(r.output.find("Start-up stopped: the table RewardConfig_Res could not be loaded"), std::string::npos);
    } else {
      EXPECT_NE(r.output.find("level started: Main"), std::string::npos) << r.output;
    }
  }
}

// Without --data-dir the files go to the user's data folder, one "MotoCourier" level under the
// desktop's data home, in a window as headless; the working directory gets nothing.
TEST_F(CommandLineTest, WithoutADataDirTheUsersFolderIsUsed) {
  struct Case {
    const char* what;
    const char* mode;
  };
  for (const Case& c : {Case{"headless", "--headless"}, Case{"window", ""}}) {
    SCOPED_TRACE(c.what);
    if (!*c.mode && !std::getenv("DISPLAY")) continue;  // no display: the window run would be headless
    const std::filesystem::path home = tmp.Path() / c.what;
    const std::filesystem::path work = home / "work";
    const std::filesystem::path share = home / "share";
    std::filesystem::create_directories(work);
    const std::string prefix = "cd '" + work.string() + "' && HOME='" + home.string() + "' XDG_DATA_HOME='" +
                               share.string() + "' ";
    const Outcome r = Start("--frames 3 " + Assets(), prefix, c.mode);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(share / "MotoCourier" / "motocourier.log")) << r.output;
    EXPECT_FALSE(std::filesystem::exists(share / "MotoCourier" / "MotoCourier")) << "the folder is doubled";
    EXPECT_TRUE(std::filesystem::is_empty(work)) << "the working directory got files";
  }
}

}  // namespace
