#pragma once
// Owns the floating-number labels: ten labels instanced from the template "HudText" under its
// own transform, and ten data records, both pooled.
#include <memory>

#include "game/core/ASingleton.h"
#include "game/core/SimpleMonoPool.h"
#include "game/core/SimplePool.h"
#include "game/ui/FollowData.h"
#include "game/ui/HUDText.h"

namespace mc {

class HUDTextBar : public ASingleton<HUDTextBar> {
 public:
  static constexpr const char* HUD_TEXT_TEMPLATE = "HudText";
  static constexpr int POOL_SIZE = 10;

  std::unique_ptr<SimpleMonoPool<HUDText>> hudPool;
  std::unique_ptr<SimplePool<FollowData>> dataPool;

  // Makes the data pool and asks for the label template; the label pool follows on arrival.
  void Init();
  // Init has run (the label pool may still be on its way).
  bool Initialised() const { return dataPool != nullptr; }
  void CreatHudPool(eng::SceneObject* template_);
  void Put(HUDText* hud);
  // Shows value over target (or over pos when target is null); null before the pools exist.
  HUDText* Show(eng::Transform* target, const eng::Vec3& pos, int value);
};

}  // namespace mc
