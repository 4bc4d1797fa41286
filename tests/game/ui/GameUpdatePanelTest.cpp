// The content update's status panel: its words for each state of the update and the download's
// progress as a bar and a two-decimal percentage.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameUpdate.h"
#include "game/ui/GameUpdatePanel.h"

namespace ui_test {
namespace {

using State = mc::GameUpdate::UpdateState;

// Builds the status panel by hand in a bare world, next to the updater it listens to, and checks
// its texts and bar. The tests change the updater's state or raise its progress event and read the
// widgets straight afterwards, without ticking, so the panel has to react within the call.
class GameUpdatePanelTest : public ::testing::Test {
 protected:
  eng::World world;
  mc::GameUpdate* update = nullptr;
  mc::GameUpdatePanel* panel = nullptr;

  GameUpdatePanelTest() {
    update = world.CreateObject("ResourceManager")->AddComponent<mc::GameUpdate>();
    eng::SceneObject* o = world.CreateObject("GameUpdatePanel");
    // The object stays inactive until the labels and the slider are assigned, so the panel first
    // becomes active with its widgets in place.
    o->SetActive(false);
    panel = o->AddComponent<mc::GameUpdatePanel>();
    panel->stateLabel = Widget<eng::Text>("StateLabel", o);
    // This text and the bar's 0.7 differ from the expected start values, so StartsEmptyAtZero
    // passes only if the panel resets both.
    panel->stateLabel->text = "authored";
    panel->sliderLabel = Widget<eng::Text>("SliderLabel", o);
    panel->slider = Widget<eng::Slider>("Bar", o);
    panel->slider->value = 0.7f;
    o->SetActive(true);
  }
  template <class T>
  T* Widget(const char* name, eng::SceneObject* parent) {
    eng::SceneObject* w = world.CreateObject(name, parent->transform());
    w->AddComponent<eng::RectTransform>();
    return w->AddComponent<T>();
  }
};

TEST_F(GameUpdatePanelTest, StartsEmptyAtZero) {
  EXPECT_EQ(panel->stateLabel->text, "");
  EXPECT_EQ(panel->slider->value, 0.f);
  EXPECT_EQ(panel->sliderLabel->text, "0.00%");
}

TEST_F(GameUpdatePanelTest, NamesEveryStateOfTheUpdate) {
  const std::pair<State, const char*> cases[] = {
      {State::Init, "初始化中..."},           {State::VerifyVersion, "版本对比中..."},
      {State::VerifyVersionSuccess, "版本对比完毕"}, {State::Download, "更新资源下载中..."},
      {State::Finish, "版本更新完成"},         {State::Failed, "版本更新失败"},
      {State::None, ""},
  };
  for (const auto& [state, words] : cases) {
    // None comes last, so its empty text has to replace the words left by Failed.
    update->SetCurState(state);
    EXPECT_EQ(panel->stateLabel->text, words) << static_cast<int>(state);
  }
}

TEST_F(GameUpdatePanelTest, ShowsTheDownloadProgress) {
  // 0.12345 is 12.345 percent and must read 12.35%, which shows that the second decimal is rounded
  // and not cut off.
  const std::pair<float, const char*> cases[] = {{0.25f, "25.00%"}, {0.12345f, "12.35%"}, {1.f, "100.00%"}};
  for (const auto& [v, label] : cases) {
    update->DownLoadProcessChangeEvent.Raise(v);
    EXPECT_FLOAT_EQ(panel->slider->value, v);
    EXPECT_EQ(panel->sliderLabel->text, label);
  }
}

TEST_F(GameUpdatePanelTest, LetsGoOfTheUpdaterWhenDestroyed) {
  world.Destroy(panel->gameObject());
  // The tick lets the destruction finish. Both events are then raised with no panel alive, and a
  // subscription left behind would run on a destroyed object.
  world.Tick(1.0 / 60.0);
  update->SetCurState(State::Finish);
  update->DownLoadProcessChangeEvent.Raise(1.f);
}

}  // namespace
}  // namespace ui_test
