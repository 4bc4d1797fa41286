#pragma once
// One tile of the skin collection. It shows its skin (the configured icon when the content has
// it, otherwise the drawing under `skinIcon`), black while locked, and reports taps on open tiles.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/save/SkinData.h"

namespace mc {

class SkinItem : public eng::Component {
 public:
  using ResultCallback = std::function<void(bool)>;
  static constexpr float BLINK_SECONDS = 0.5f;
  static constexpr int BLINKS = 4;
  static inline const eng::Vec4 unLockColor{1.f, 1.f, 1.f, 1.f};
  static inline const eng::Vec4 lockColor{0.f, 0.f, 0.f, 1.f};

  eng::Ref<eng::UiImage> skinIcon;
  eng::Ref<eng::UiImage> shadow;
  eng::Ref<eng::SceneObject> select;
  eng::Vec4 randomSelectColor{1.f, 0.8f, 0.03f, 1.f};
  // Raised by a tap on an open tile with a callback that marks the tile; by the end of an unlock
  // with none.
  eng::Event<int, ResultCallback> ClickEvent;

  static void Reflect(eng::TypeBuilder<SkinItem>& b) {
    b.Field("skinIcon", &SkinItem::skinIcon).Field("shadow", &SkinItem::shadow).Field("select", &SkinItem::select);
  }

  // `icon` is the configured sprite key; it is shown only when the content has that sprite.
  void SetData(const SkinData& data_, const std::string& icon, int currentId);
  void Flush(int id_);
  void StateChange(bool isUnLock_);
  void RandomSelect(bool flag_);
  void OpenSkin(std::function<void()> cb_);
  void StopOpenSkinAnim(std::function<void()> cb_);
  int GetId() const { return baseData.Id; }
  const SkinData& Data() const { return baseData; }
  // The colour of the drawing's largest part (suit or paint), for previews of this skin.
  eng::Vec4 MainColor() const;

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void OnClick();
  void FinishOpen(std::function<void()> cb_);
  eng::Routine OpenSkinAnim(std::function<void()> cb_);
  void CaptureDrawing();

  SkinData baseData;
  eng::Ref<eng::UiImage> bgImg;
  eng::Vec4 defaultColor{1.f};
  eng::Ref<eng::Button> button;
  std::vector<eng::Ref<eng::UiImage>> drawing;
  std::vector<eng::Vec4> drawingColors;
  bool captured = false;
};

}  // namespace mc
