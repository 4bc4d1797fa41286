// The one-finger input: scripted timelines, taps shorter than a frame, malformed scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/platform/FingerScript.h"
#include "engine/platform/FingerTracker.h"
#include "engine/platform/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

namespace {

using eng::FingerPhase;

// Drives the one-finger input and checks the phase, position and queued events that frames report,
// then the messages that malformed scripts give. Scripts or injected presses and moves go in
// first, BeginFrame applies them, and Finger and PollEvent are read after that. The headless tests
// share a fixture whose temporary directory holds the platform's data. The tracker, the text event
// and the script parser are also tested on their own, without a platform.
struct Fixture : ::testing::Test {
  testing_support::TempDir dir;
  eng::HeadlessPlatform MakePlatform() {
    eng::HeadlessPlatformConfig c;
    c.dataDirectory = dir.Path();
    return eng::HeadlessPlatform(c);
  }
  // Runs frames of 1/60 s until time end and records the phase of every frame.
  static std::vector<FingerPhase> Run(eng::HeadlessPlatform& p, double end) {
    std::vector<FingerPhase> phases;
    // Time is worked out from the frame number, so rounding does not build up over the run. The
    // small margin keeps the frame that lands on end: for 1.5 s the frames are 0 to 90, and a
    // phase's index in the result is its frame number.
    for (int frame = 0; frame / 60.0 <= end + 1e-9; ++frame) {
      p.BeginFrame(frame / 60.0);
      phases.push_back(p.Finger().Phase());
    }
    return phases;
  }
};

using HeadlessFinger = Fixture;

TEST_F(HeadlessFinger, ScriptPressesHoldsAndReleasesAtItsTimes) {
  std::string error;
  auto script = eng::FingerScript::Parse(
      R"({"events":[{"t":0.5,"down":true,"x":270,"y":700},{"t":1.0,"down":false}]})", error);
  ASSERT_TRUE(script) << error;
  auto p = MakePlatform();
  p.SetScript(*script);
  const auto phases = Run(p, 1.5);
  // Frame 30 is t = 0.5, frame 60 is t = 1.0.
  EXPECT_EQ(phases[29], FingerPhase::None);
  EXPECT_EQ(phases[30], FingerPhase::Down);
  EXPECT_EQ(phases[31], FingerPhase::Held);
  EXPECT_EQ(phases[59], FingerPhase::Held);
  EXPECT_EQ(phases[60], FingerPhase::Up);
  EXPECT_EQ(phases[61], FingerPhase::None);
  // The release had no position: the finger lifts where it pressed.
  EXPECT_EQ(p.Finger().position, glm::vec2(270, 700));
  // The last frame is at 1.5 s, past the final event at 1.0 s, so nothing in the script is still
  // waiting.
  EXPECT_TRUE(p.ScriptFinished());
}

TEST_F(HeadlessFinger, TapWithinOneFrameIsSeenAsPressThenRelease) {
  // All four events are due by frame 7 (about 0.117 s), but a frame reports just one phase.
  // Presses and releases that fall due together must therefore be spread over the following
  // frames, in order, or a quick tap would vanish.
  eng::FingerScript script;
  script.Add({0.10, true, true, {10, 20}});
  script.Add({0.105, false, true, {12, 22}});
  script.Add({0.11, true, true, {30, 40}});
  script.Add({0.112, false, false, {}});
  auto p = MakePlatform();
  p.SetScript(script);
  std::vector<FingerPhase> seen;
  std::vector<glm::vec2> where;
  // Twenty frames reach about 0.317 s, which leaves room for the delayed phases to come out after
  // the last event at 0.112 s.
  for (int frame = 0; frame < 20; ++frame) {
    p.BeginFrame(frame / 60.0);
    if (p.Finger().Phase() != FingerPhase::None) {
      seen.push_back(p.Finger().Phase());
      where.push_back(p.Finger().position);
    }
  }
  const std::vector<FingerPhase> expected = {FingerPhase::Down, FingerPhase::Up, FingerPhase::Down, FingerPhase::Up};
  EXPECT_EQ(seen, expected);
  // The first release carries its own position and lifts at 12, 22. The second carries none, so it
  // repeats the press at 30, 40.
  const std::vector<glm::vec2> positions = {{10, 20}, {12, 22}, {30, 40}, {30, 40}};
  EXPECT_EQ(where, positions);
}

TEST_F(HeadlessFinger, InjectedEventsAndFingerReachTheCaller) {
  auto p = MakePlatform();
  p.InjectEvent(eng::PlatformEvent::Of(eng::PlatformEventType::Back));
  p.InjectEvent(eng::PlatformEvent::TextOf("名字"));
  p.InjectPress({5, 6});
  p.BeginFrame(0);
  EXPECT_EQ(p.Finger().Phase(), FingerPhase::Down);
  // The finger is already down, so a move between frames changes the position and the phase
  // becomes Held, not a second Down.
  p.InjectMove({50, 60});
  p.BeginFrame(0.1);
  EXPECT_EQ(p.Finger().Phase(), FingerPhase::Held);
  EXPECT_EQ(p.Finger().position, glm::vec2(50, 60));
  eng::PlatformEvent e;
  ASSERT_TRUE(p.PollEvent(e));
  EXPECT_EQ(e.type, eng::PlatformEventType::Back);
  ASSERT_TRUE(p.PollEvent(e));
  EXPECT_EQ(e.type, eng::PlatformEventType::TextInput);
  EXPECT_EQ(e.Text(), "名字");
  // The press and the move add nothing to this queue: it held just the two injected events, in the
  // order they went in.
  EXPECT_FALSE(p.PollEvent(e));
}

// A scripted pinch and wheel: the second touch, which touch moved in a frame, and wheel steps
// that count for the frame they arrive in.
TEST_F(HeadlessFinger, ScriptPinchesAndTurnsTheWheel) {
  std::string error;
  // An event without "finger" belongs to the first touch, and one without "down" is a move or a
  // wheel turn that leaves the touch pressed.
  auto script = eng::FingerScript::Parse(R"({"events":[{"t":0,"down":true,"x":10,"y":50},
      {"t":0.02,"down":true,"finger":2,"x":90,"y":50},{"t":0.04,"finger":2,"x":120,"y":50},
      {"t":0.06,"x":5,"y":50},{"t":0.06,"wheel":2},{"t":0.08,"down":false,"finger":2}]})",
                                         error);
  ASSERT_TRUE(script) << error;
  auto p = MakePlatform();
  p.SetScript(*script);
  struct Seen {
    bool second, firstMoved, secondMoved;
    float wheel;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (int frame = 0; frame <= 5; ++frame) {
    // Frames of 1/50 s fall on the script's own times, so frame 1 is t = 0.02 and frame 3 is t =
    // 0.06.
    p.BeginFrame(frame / 50.0);
    const eng::FingerState& f = p.Finger();
    seen.push_back({f.secondDown, f.moved, f.secondMoved, f.wheel});
  }
  // Pressing the second touch in frame 1 does not count as moving it; its move arrives in frame 2.
  // Frame 3 takes the first touch's move and the wheel together, and frame 4 clears the wheel and
  // lifts the second touch.
  const std::vector<Seen> expected = {{false, false, false, 0}, {true, false, false, 0}, {true, false, true, 0},
                                      {true, true, false, 2},   {false, false, false, 0}, {false, false, false, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(p.Finger().position, glm::vec2(5, 50));
}

TEST(FingerTrackerTest, MovesBeforeAPressDoNotOverrideItsPosition) {
  eng::FingerTracker t;
  // The move and the press both come before the first BeginFrame, so the tracker has to choose
  // between two positions for one frame, and the press must win.
  t.Move({1, 1});
  t.Press({100, 200});
  t.BeginFrame();
  EXPECT_EQ(t.State().position, glm::vec2(100, 200));
  t.Move({110, 210});
  t.BeginFrame();
  EXPECT_EQ(t.State().position, glm::vec2(110, 210));
  EXPECT_TRUE(t.State().down);
}

TEST(PlatformEventTest, LongTextIsCutOnACharacterBoundary) {
  // Each character takes 3 bytes. An eleventh would need 33, so the cut falls back to 30 bytes and
  // leaves no partial character at the end.
  const std::string text = "一二三四五六七八九十一二三四五";  // 45 bytes
  const auto e = eng::PlatformEvent::TextOf(text);
  EXPECT_EQ(e.Text(), text.substr(0, 30));  // 10 whole characters fit in 31 bytes
}

// One malformed script and the exact message it must produce. Both pointers refer to string
// literals, so they stay valid for the whole run.
struct BadScript {
  const char* json;
  const char* message;
};

class FingerScriptErrors : public ::testing::TestWithParam<BadScript> {};

// The message is compared in full, so a change to the parser's wording has to be made in the table
// as well.
TEST_P(FingerScriptErrors, AreReportedWithTheEventAndField) {
  std::string error;
  EXPECT_FALSE(eng::FingerScript::Parse(GetParam().json, error));
  EXPECT_EQ(error, GetParam().message);
}

// Event numbers in the messages start at 0: where the times run 2 then 1, the second event is
// reported as event 1. A missing time and a negative one share a message, as do a document with no
// "events" and one where it is not an array.
INSTANTIATE_TEST_SUITE_P(
    Malformed, FingerScriptErrors,
    ::testing::Values(
        BadScript{"{\"events\":[", "finger script is not valid JSON"},
        BadScript{"[1,2]", "finger script needs an \"events\" array"},
        BadScript{R"({"events":{"t":1}})", "finger script needs an \"events\" array"},
        BadScript{R"({"events":[{"down":true,"x":1,"y":2}]})",
                  "finger script event 0: \"t\" must be a number of seconds >= 0"},
        BadScript{R"({"events":[{"t":-1,"down":true,"x":1,"y":2}]})",
                  "finger script event 0: \"t\" must be a number of seconds >= 0"},
        BadScript{R"({"events":[{"t":2,"down":true,"x":1,"y":2},{"t":1,"down":false}]})",
                  "finger script event 1: \"t\" goes back in time"},
        BadScript{R"({"events":[{"t":1,"down":"yes","x":1,"y":2}]})",
                  "finger script event 0: \"down\" must be true or false"},
        BadScript{R"({"events":[{"t":1,"down":true}]})", "finger script event 0: a press needs \"x\" and \"y\""},
        BadScript{R"({"events":[{"t":1,"down":true,"x":"a","y":2}]})",
                  "finger script event 0: \"x\" and \"y\" must both be numbers"},
        BadScript{R"({"events":[3]})", "finger script event 0 is not an object"},
        BadScript{R"({"events":[{"t":1,"wheel":"up"}]})", "finger script event 0: \"wheel\" must be a number of steps"},
        BadScript{R"({"events":[{"t":1,"down":true,"finger":3,"x":1,"y":2}]})",
                  "finger script event 0: \"finger\" must be 1 or 2"}));

TEST(FingerScriptFile, MissingFileNamesThePath) {
  std::string error;
  EXPECT_FALSE(eng::FingerScript::LoadFile("/nonexistent/finger.json", error));
  EXPECT_EQ(error, "cannot read finger script /nonexistent/finger.json");
}

}  // namespace
