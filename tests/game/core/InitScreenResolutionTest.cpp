// The start-up resolution step: the 1080-wide cap with an even height, narrow screens left
// alone, and a platform that never applies the request.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/scene/Application.h"
#include "game/core/InitScreenResolution.h"

using core_test::CoreFixture;

namespace {

// The screen values are static and would leak into the next test, so the destructor puts back 1080
// x 1920 and immediate requests.
class ResolutionFixture : public CoreFixture {
 protected:
  ~ResolutionFixture() override {
    eng::Screen::width = 1080;
    eng::Screen::height = 1920;
    eng::Screen::applyRequestsAtOnce = true;
  }
  // The screen is set up before the component is added, so the component meets this size from its
  // first moment. The applied flag decides whether a resolution request takes effect.
  mc::InitScreenResolution* Start(int w, int h, bool applied) {
    eng::Screen::width = w;
    eng::Screen::height = h;
    eng::Screen::applyRequestsAtOnce = applied;
    return world.CreateObject("Resolution")->AddComponent<mc::InitScreenResolution>();
  }
};

// framesToSuccess is how many frames to run before success is checked; 0 means that it must hold
// as soon as the component is added.
struct ResolutionCase {
  int w, h;
  int wantW, wantH;
  int framesToSuccess;
};

class ResolutionCases : public ResolutionFixture, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionCases, CapsTheWidthAndKeepsTheHeightEven) {
  const ResolutionCase c = GetParam();
  mc::InitScreenResolution* r = Start(c.w, c.h, true);
  Frames(c.framesToSuccess);
  EXPECT_TRUE(r->IsSuccess());
  EXPECT_EQ(eng::Screen::width, c.wantW);
  EXPECT_EQ(eng::Screen::height, c.wantH);
}

// The height follows the width: 2560 * 1080 / 1440 is 1920, and 2688 * 1080 / 1242 is about
// 2337.4. Widths of 1080 or less need no request and so no frames.
INSTANTIATE_TEST_SUITE_P(Screens, ResolutionCases,
                         ::testing::Values(ResolutionCase{1440, 2560, 1080, 1920, 2},
                                           ResolutionCase{1242, 2688, 1080, 2338, 2},  // 2337 made even
                                           ResolutionCase{1080, 1920, 1080, 1920, 0},
                                           ResolutionCase{720, 1280, 720, 1280, 0}));

TEST_F(ResolutionFixture, ARequestThatIsNeverAppliedStillEndsTheWait) {
  mc::InitScreenResolution* r = Start(1200, 2000, false);
  // One frame short of the limit it must still be waiting; the two frames after that carry it past
  // the limit.
  Frames(mc::InitScreenResolution::kMaxWaitFrames - 1);
  EXPECT_FALSE(r->IsSuccess()) << "the platform may still apply it";
  Frames(2);
  EXPECT_TRUE(r->IsSuccess());
  EXPECT_EQ(eng::Screen::width, 1200);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, 
                            "Resolution request not applied after 30 frames; going on at 1200 x 2000"));
}

}  // namespace
