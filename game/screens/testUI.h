#pragma once
// A test overlay: a win or lose message, a restart button and a black cover that fades in over
// half a second on a restart and out over one second once the new race is ready.
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace mc {

class BattleManager;

class testUI : public eng::Component {
 public:
  eng::Ref<eng::Text> messge;
  eng::Ref<eng::Button> reGameBtn;
  eng::Ref<eng::SceneObject> window;
  eng::Ref<eng::RawImage> blackBg;

  static void Reflect(eng::TypeBuilder<testUI>& b) {
    b.Field("messge", &testUI::messge)
        .Field("reGameBtn", &testUI::reGameBtn)
        .Field("window", &testUI::window)
        .Field("blackBg", &testUI::blackBg);
  }

  float Cover() const { return timer; }

  void ReGame();
  void ReLoadGameOver(bool flag_);
  void OnGameOver(bool win_);

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  bool restart = false;
  float timer = 0;
  eng::Ref<BattleManager> batMgr;
};

}  // namespace mc
