// The two cover screens on their shipped templates: the loading panel's bar around a level load (pinned at 0
// until the scene has loaded, never above half before the level is about to start, at most one step a frame,
// full before it closes 0.1 s later, and the frame it reaches each half's end on) and the map-change panel's
// fade in, hold and fade out, including a close forced by a level load.
#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MapChangePanel.h"

namespace ui_test {
namespace {

using mc::PanelType;

// Runs level loads and panel openings frame by frame and judges the two panels by what they show
// at each step. The loading tests subscribe to the level manager's events to note their frame
// numbers, record one FrameRecord after every frame, and then compare the recorded series with
// those numbers. The map-change tests sample the cover image's alpha instead. Both fixtures
// preload their panel first, so its behaviour pointer is there before anything opens, and each
// test checks that pointer before using it.
struct FrameRecord {
  long frame;
  float value;
  float pct;
  bool finished;
  bool open;
};

class LoadingFixture : public UiFixture {
 protected:
  mc::LoadingPanel* loading = nullptr;
  long loadedAt = -1, preStartAt = -1, startAt = -1;
  std::vector<FrameRecord> frames;

  LoadingFixture() {
    Preload({PanelType::AsyncMaskPanel, PanelType::LoadingPanel}, mc::SceneType::All);
    loading = PanelBehaviour<mc::LoadingPanel>(PanelType::LoadingPanel);
    lm->LevelLoadedEvent.Subscribe(this, [this] { loadedAt = Frame(); });
    lm->LevelPreStartEvent.Subscribe(this, [this] { preStartAt = Frame(); });
    lm->LevelStartEvent.Subscribe(this, [this] { startAt = Frame(); });
  }
  long Frame() const { return static_cast<long>(world.time().frameCount); }
  bool Open() const { return ui->GetPanel(PanelType::LoadingPanel)->IsOpen; }
  // Loads LevelMain and records the bar every frame until the panel has closed.
  void LoadAndRecord() {
    frames.clear();
    ASSERT_TRUE(lm->StartLevel("LevelMain", true));
    for (int i = 0; i < 600 && (i < 2 || Open()); ++i) {
      Frames(1);
      frames.push_back(
          {Frame(), loading->CurValue(), lm->AsyncLoadingPct(), loading->SliderFinish(), Open()});
    }
    ASSERT_FALSE(Open()) << "the loading panel never closed";
  }
  // Opens the panel as a load starts, on a level with `templates` start-up templates of which
  // `created` are already there; the level manager's own load is left out, so the test sets the pace.
  void OpenWithTemplates(int templates, int created) {
    std::vector<mc::AsyncPrefabInfo> infos(static_cast<std::size_t>(templates));
    for (int i = 0; i < templates; ++i) infos[static_cast<std::size_t>(i)].Name = "T" + std::to_string(i);
    lm->RegisterLoadPrefabs(infos, nullptr, nullptr);
    for (int i = 0; i < created; ++i) lm->CreatPrefabFaild("T" + std::to_string(i));
    loading->OnStartLoadingLevel("LevelMain");
    Frames(1);
  }
  long FirstFrame(bool (*pick)(const FrameRecord&)) const {
    auto it = std::find_if(frames.begin(), frames.end(), pick);
    return it == frames.end() ? -1 : it->frame;
  }
};

TEST_F(LoadingFixture, TheBarFollowsTheLevelLoadAndThePanelClosesOnceItIsFull) {
  ASSERT_NE(loading, nullptr);
  bool openAtStartLoading = false;
  lm->StartLoadingNewLevelEvent.Subscribe(this, [&](const std::string&) { openAtStartLoading = Open(); });
  LoadAndRecord();
  EXPECT_TRUE(openAtStartLoading) << "opened by the start of the load";
  ASSERT_GT(loadedAt, 0);
  ASSERT_GE(preStartAt, loadedAt);
  ASSERT_GE(startAt, preStartAt);

  float before = 0;
  for (const FrameRecord& r : frames) {
    SCOPED_TRACE("frame " + std::to_string(r.frame));
    EXPECT_GE(r.value, before) << "the bar never goes back";
    // The fill starts within the frame the slider routine has already stepped in.
    EXPECT_LE(r.value - before, (r.frame == preStartAt ? 0.02f : 0.01f) + 1e-5f) << "one step a frame";
    if (r.frame < loadedAt) {
      EXPECT_EQ(r.value, 0.f) << "pinned at 0 until the scene has loaded";
    }
    // Before any template is registered the fraction is undefined; the bar is at 0 then.
    if (r.frame < preStartAt && !std::isnan(r.pct)) {
      // With a fraction of 0 the limit is 0.5, and with 0.4 it is 0.7. NaN has to be kept out
      // because a comparison with it is false and would fail the check.
      EXPECT_LE(r.value, 0.5f + 0.5f * r.pct + 1e-5f) << "the upper half follows the templates";
    }
    before = r.value;
  }

  const long finishedAt = FirstFrame([](const FrameRecord& r) { return r.finished; });
  const long closedAt = FirstFrame([](const FrameRecord& r) { return !r.open; });
  // This also catches a bar that never fills: FirstFrame then gives -1, while startAt is known to
  // be above 0.
  ASSERT_GT(finishedAt, startAt) << "the level started while the bar was still "
                                    "filling, and the close waited";
  EXPECT_GE(closedAt - finishedAt, 6) << "0.1 s after the bar is full";
  EXPECT_LE(closedAt - finishedAt, 8);
  EXPECT_FLOAT_EQ(loading->slider->value, 1.f);
  EXPECT_EQ(loading->pctText->text, "100%");
}

TEST_F(LoadingFixture, ASecondLoadStartsTheBarFromZeroAndAHiddenBarClosesRightAfterTheStart) {
  ASSERT_NE(loading, nullptr);
  LoadAndRecord();
  LoadAndRecord();
  // A failed assertion inside LoadAndRecord leaves only that helper, so the size is checked again
  // before frames[1] is read.
  ASSERT_GE(frames.size(), 3u);
  EXPECT_LE(frames[1].value, 0.01f) << "the second load begins at the bottom again";

  // With the slider hidden, SliderFinish is true from the first record. The close then waits for
  // the level start alone, so the 0.1 s is counted from startAt rather than from finishedAt.
  loading->showSlider = false;
  LoadAndRecord();
  EXPECT_FALSE(loading->slider->gameObject()->activeSelf());
  EXPECT_TRUE(frames.front().finished) << "nothing to fill";
  const long closedAt = FirstFrame([](const FrameRecord& r) { return !r.open; });
  EXPECT_GE(closedAt - startAt, 6);
  EXPECT_LE(closedAt - startAt, 8);
}

// Where the bar comes to rest before the level is about to start and the frame it gets there: at 0
// until the scene has loaded, then at half plus half the share of the level's templates created,
// one step a frame and never past it. A level without templates has nothing left to load.
struct BarRestCase {
  const char* what;
  bool sceneLoaded;
  int templates, created;
  float rest;
  int framesToRest;
};
class LoadingBarRest : public LoadingFixture, public ::testing::WithParamInterface<BarRestCase> {};

TEST_P(LoadingBarRest, ClimbsOneStepAFrameToItsTargetAndStops) {
  const BarRestCase& c = GetParam();
  ASSERT_NE(loading, nullptr);
  OpenWithTemplates(c.templates, c.created);
  ASSERT_TRUE(Open());
  ASSERT_EQ(loading->CurValue(), 0.f);
  if (c.sceneLoaded) loading->OnLevelLoaded();
  if (c.framesToRest > 0) {
    Frames(c.framesToRest - 1);
    EXPECT_LT(loading->CurValue(), c.rest - 0.005f) << "a frame before it should arrive";
    Frames(1);
    EXPECT_NEAR(loading->CurValue(), c.rest, 1e-5f) << "on the frame it should arrive";
  }
  Frames(30);
  EXPECT_NEAR(loading->CurValue(), c.rest, 1e-5f) << "and it stays there";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, LoadingBarRest,
    ::testing::Values(BarRestCase{"SceneNotLoaded", false, 4, 2, 0.f, 0},
                      BarRestCase{"NoTemplateCreated", true, 4, 0, 0.5f, 50},
                      BarRestCase{"TwoOfFiveCreated", true, 5, 2, 0.7f, 70},
                      BarRestCase{"AllCreated", true, 4, 4, 1.f, 100},
                      BarRestCase{"NoTemplates", true, 0, 0, 1.f, 100}),
    [](const auto& info) { return std::string(info.param.what); });

// The fill once the level is about to start: one step a frame from wherever the bar rests to the
// end, and the bar counts as finished only at the end of the frame it became full in.
struct BarFillCase {
  const char* what;
  int templates, created;
  int framesToFinish;
};
class LoadingBarFill : public LoadingFixture, public ::testing::WithParamInterface<BarFillCase> {};

TEST_P(LoadingBarFill, FinishesOnTheFrameTheBarIsFull) {
  const BarFillCase& c = GetParam();
  ASSERT_NE(loading, nullptr);
  OpenWithTemplates(c.templates, c.created);
  ASSERT_TRUE(Open());
  loading->OnLevelLoaded();
  Frames(120);
  loading->OnLevelPreStart();
  EXPECT_FALSE(loading->SliderFinish()) << "not before the frame has ended";
  Frames(c.framesToFinish - 1);
  EXPECT_FALSE(loading->SliderFinish()) << "a frame before it should finish";
  if (c.framesToFinish > 1) {
    EXPECT_LT(loading->CurValue(), 1.f);
  }
  Frames(1);
  EXPECT_TRUE(loading->SliderFinish()) << "on the frame it should finish";
  EXPECT_EQ(loading->CurValue(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, LoadingBarFill,
    ::testing::Values(BarFillCase{"FromHalf", 4, 0, 50}, BarFillCase{"FromSevenTenths", 5, 2, 30},
                      BarFillCase{"AlreadyFull", 4, 4, 1}),
    [](const auto& info) { return std::string(info.param.what); });

class MapChangeFixture : public UiFixture {
 protected:
  mc::MapChangePanel* cover = nullptr;
  MapChangeFixture() {
    Preload({PanelType::AsyncMaskPanel, PanelType::MapChangePanel}, mc::SceneType::Main);
    cover = PanelBehaviour<mc::MapChangePanel>(PanelType::MapChangePanel);
  }
  float Alpha() const { return cover->image->color.a; }
  bool Open() const { return ui->IsPanelOpend(PanelType::MapChangePanel); }
};

TEST_F(MapChangeFixture, FadesInHoldsFadesOutAndClosesItself) {
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(Alpha(), 0.f) << "transparent until opened";
  ui->OpenPanel(PanelType::MapChangePanel);
  ASSERT_TRUE(Open()) << "preloaded, it opens at once";
  std::vector<float> alpha;
  for (int i = 0; i < 240 && Open(); ++i) {
    Frames(1);
    alpha.push_back(Alpha());
  }
  ASSERT_FALSE(Open()) << "it closes by itself";
  // Turns seconds into an index at 60 frames a second. The first sample is taken after one frame,
  // hence the -1: 0.1 s is frame 6, index 5. If the panel closed too early, vector::at throws
  // instead of reading past the end.
  auto at = [&](double s) { return alpha.at(static_cast<std::size_t>(s * 60.0 + 0.5) - 1); };
  EXPECT_GT(at(0.1), 0.f);
  EXPECT_LT(at(0.1), 1.f);
  EXPECT_FLOAT_EQ(at(0.4), 1.f) << "in within about a third of a second";
  EXPECT_FLOAT_EQ(at(1.0), 1.f) << "fully covered when the race flow swaps the stage";
  // A third of a second in and 2 s of hold end near frame 140, so frame 138 is still opaque and
  // frame 153, at 2.55 s, is already fading.
  EXPECT_FLOAT_EQ(at(2.3), 1.f);
  EXPECT_LT(at(2.55), 1.f);
  EXPECT_NEAR(static_cast<double>(alpha.size()) / 60.0, 2.0 + 2.0 / 3.0, 0.1) << "in, 2 s hold, out";
  EXPECT_EQ(Alpha(), 0.f);
  EXPECT_NE(ui->GetPanel(PanelType::MapChangePanel), nullptr) << "resident";
}

TEST_F(MapChangeFixture, ALevelLoadClosesItAndTheNextOpeningFadesFromTransparent) {
  ASSERT_NE(cover, nullptr);
  ui->OpenPanel(PanelType::MapChangePanel);
  Seconds(1);
  ASSERT_EQ(Alpha(), 1.f);
  ASSERT_TRUE(lm->StartLevel("LevelMain", true));
  Frames(1);
  EXPECT_FALSE(Open()) << "not Global: the level load closes it";
  EXPECT_EQ(Alpha(), 0.f);
  ASSERT_TRUE(FramesUntil([&] { return lm->LevelIsStart(); }));
  ASSERT_EQ(ui->GetPanel(PanelType::MapChangePanel), cover->GetComponent<mc::OpenClosePanel>())
      << "resident in scene Main, it outlives the load";

  ui->OpenPanel(PanelType::MapChangePanel);
  Frames(1);
  EXPECT_GT(Alpha(), 0.f);
  // A fade over about 20 frames moves roughly 0.05 in one frame if it is even. Opacity left over
  // from the interrupted opening would exceed the limit.
  EXPECT_LT(Alpha(), 0.2f) << "fades from transparent again";
}

}  // namespace
}  // namespace ui_test
