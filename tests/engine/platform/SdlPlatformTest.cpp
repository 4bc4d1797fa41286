// The desktop platform's mapping of SDL input to the game's finger and events (needs a display;
// CI runs it under Xvfb). Events are pushed into SDL's queue as the window system would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "tests/support/TempDir.h"

namespace {

// Pushes SDL events into the real queue and checks what the platform makes of them. Every test
// starts with a hidden window and an emptied event queue, or is skipped when there is no display
// or the platform cannot be created. Input is pushed first, BeginFrame then translates it, and the
// result is read from Finger or drained through Events. Finger state describes the latest frame,
// while platform events wait in a queue until they are polled.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so the bodies can use platform
    // without a null check.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY; run under xvfb-run";
    eng::SdlPlatformConfig c;
    c.windowSize = {120, 200};
    c.hidden = true;
    c.dataDirectory = dir.Path();
    std::string error;
    platform = eng::SdlPlatform::Create(c, error);
    if (!platform) GTEST_SKIP() << error;
    platform->BeginFrame(0);  // drain what the window system queued on creation
    eng::PlatformEvent e;
    // Events left over from creating the window would otherwise appear in the exact lists that the
    // tests compare.
    while (platform->PollEvent(e)) {
    }
  }
  // The event is taken by value, so the timestamp is set on a copy and a test can reuse its own
  // event. SDL returns 1 when the event was queued and 0 when a filter dropped it.
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Fills the button part of the event union, so it suits button presses and releases only; a
  // motion event keeps its position in another member.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
  }
  // Empties the queue as it reads, so a second call returns only what has arrived since the first.
  std::vector<eng::PlatformEventType> Events() {
    std::vector<eng::PlatformEventType> out;
    eng::PlatformEvent e;
    while (platform->PollEvent(e)) out.push_back(e.type);
    return out;
  }

  testing_support::TempDir dir;
  std::unique_ptr<eng::SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, LeftMouseButtonIsTheFinger) {
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 150);
  platform->BeginFrame(0);
  EXPECT_EQ(platform->Finger().Phase(), eng::FingerPhase::Down);
  EXPECT_EQ(platform->Finger().position, glm::vec2(30, 150));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 40;
  move.motion.y = 160;
  Push(move);
  platform->BeginFrame(0);
  EXPECT_EQ(platform->Finger().Phase(), eng::FingerPhase::Held);
  EXPECT_EQ(platform->Finger().position, glm::vec2(40, 160));
  Mouse(SDL_MOUSEBUTTONUP, 41, 161);
  platform->BeginFrame(0);
  EXPECT_EQ(platform->Finger().Phase(), eng::FingerPhase::Up);
}

TEST_F(SdlPlatformTest, FirstTouchIsTheFingerInWindowPixels) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 7;
  // SDL gives touch positions as fractions of the window, so the expected pixels are these values
  // times ScreenSize: on a 120 x 200 window, 60 and 50.
  down.tfinger.x = 0.5f;
  down.tfinger.y = 0.25f;
  Push(down);
  SDL_Event other = down;
  other.tfinger.fingerId = 8;  // a second finger does not move or release the first
  other.tfinger.x = 0.9f;
  Push(other);
  platform->BeginFrame(0);
  EXPECT_EQ(platform->Finger().Phase(), eng::FingerPhase::Down);
  const glm::vec2 size = platform->ScreenSize();
  EXPECT_EQ(platform->Finger().position, glm::vec2(0.5f * size.x, 0.25f * size.y));
  // Lifting id 8 must leave the finger Held. Only the release of id 7, the touch that pressed
  // first, ends it.
  SDL_Event up = other;
  up.type = SDL_FINGERUP;
  Push(up);
  platform->BeginFrame(0);
  EXPECT_EQ(platform->Finger().Phase(), eng::FingerPhase::Held);
  up.tfinger.fingerId = 7;
  Push(up);
  platform->BeginFrame(0);
  EXPECT_EQ(platform->Finger().Phase(), eng::FingerPhase::Up);
}

// What a zoom needs: the second touch of a pinch (a third is ignored) and the wheel's steps.
TEST_F(SdlPlatformTest, SecondTouchAndWheelStepsAreKeptForZoom) {
  const glm::vec2 size = platform->ScreenSize();
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 7;
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.5f;
  Push(down);
  SDL_Event second = down;
  second.tfinger.fingerId = 8;
  second.tfinger.x = 0.5f;
  Push(second);
  SDL_Event third = down;
  third.tfinger.fingerId = 9;
  third.tfinger.x = 0.9f;
  Push(third);
  platform->BeginFrame(0);
  EXPECT_TRUE(platform->Finger().secondDown);
  EXPECT_FALSE(platform->Finger().secondMoved);
  EXPECT_EQ(platform->Finger().secondPosition, glm::vec2(0.5f * size.x, 0.5f * size.y));

  // Copied from the second touch, so the id and y stay the same and only x changes, from half to
  // three quarters of the width.
  SDL_Event move = second;
  move.type = SDL_FINGERMOTION;
  move.tfinger.x = 0.75f;
  Push(move);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  Push(wheel);
  platform->BeginFrame(0);
  EXPECT_TRUE(platform->Finger().secondMoved);
  EXPECT_EQ(platform->Finger().secondPosition, glm::vec2(0.75f * size.x, 0.5f * size.y));
  EXPECT_EQ(platform->Finger().wheel, 2.f);
  EXPECT_EQ(eng::Input::touchCount(), 0) << "the platform only reports; the app copies it into Input";

  SDL_Event up = second;
  up.type = SDL_FINGERUP;
  Push(up);
  platform->BeginFrame(0);
  EXPECT_FALSE(platform->Finger().secondDown);
  EXPECT_EQ(platform->Finger().wheel, 0.f) << "steps count for one frame";
  // Lifting the second touch leaves the first one pressed.
  EXPECT_TRUE(platform->Finger().down);
}

TEST_F(SdlPlatformTest, EscapeIsBackAndEditingKeysNeedTextInput) {
  Key(SDLK_ESCAPE);
  Key(SDLK_BACKSPACE);  // ignored: no input field is active
  platform->BeginFrame(0);
  EXPECT_EQ(Events(), std::vector<eng::PlatformEventType>{eng::PlatformEventType::Back});

  // From here the same Backspace key that was ignored above is reported, and Return becomes
  // Submit.
  platform->StartTextInput();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The character takes 3 bytes and a terminator, well within SDL's fixed text buffer.
  std::strcpy(text.text.text, "名");
  Push(text);
  Key(SDLK_BACKSPACE);
  Key(SDLK_RETURN);
  platform->BeginFrame(0);
  const std::vector<eng::PlatformEventType> expected = {
      eng::PlatformEventType::TextInput, eng::PlatformEventType::Backspace, eng::PlatformEventType::Submit};
  EXPECT_EQ(Events(), expected);
  platform->StopTextInput();

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  platform->BeginFrame(0);
  EXPECT_EQ(Events(), std::vector<eng::PlatformEventType>{eng::PlatformEventType::Quit});
}

TEST_F(SdlPlatformTest, FocusChangesAreReportedOnceAndQuitCanBeRequested) {
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  };
  auto app = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    Push(e);
  };
  // A phone going to the background reports it both as the app and as the window.
  app(SDL_APP_WILLENTERBACKGROUND);
  // The window's report repeats the app's, so it must add no second FocusLost; the same holds for
  // FocusGained below. Five inputs, counting the quit request, therefore give three events.
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  app(SDL_APP_DIDENTERFOREGROUND);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  platform->RequestQuit();
  platform->BeginFrame(0);
  const std::vector<eng::PlatformEventType> expected = {
      eng::PlatformEventType::FocusLost, eng::PlatformEventType::FocusGained, eng::PlatformEventType::Quit};
  EXPECT_EQ(Events(), expected);
}

TEST_F(SdlPlatformTest, DescribesTheDeviceAndKeepsItsId) {
  EXPECT_FALSE(platform->DeviceName().empty());
  EXPECT_EQ(platform->DataDirectory(), dir.Path());
  // A UUID in text form is 32 hex digits and 4 dashes.
  EXPECT_EQ(platform->DeviceId().size(), 36u);
  // On a high-density display the drawable has more pixels than the window has units; elsewhere
  // the two are equal.
  EXPECT_GE(platform->DrawableSize().x, platform->ScreenSize().x);
}

}  // namespace
