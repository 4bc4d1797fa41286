/*
 * Lends out floating-number labels, each paired with a data record, and takes both back in Put.
 * The label pool depends on an asynchronous load, so Show can return null after Init.
 */
#include "game/ui/HUDTextBar.h"

#include "game/core/ResourceManager.h"

namespace mc {

void HUDTextBar::Init() {
  dataPool = std::make_unique<SimplePool<FollowData>>(POOL_SIZE);
  ResourceManager* rm = ResourceManager::Instance();
  if (!rm) return;
  // The load may finish after this bar is gone, so the callback checks a handle.
  eng::Ref<HUDTextBar> self(this);
  rm->LoadAsset<eng::SceneObject>(
      HUD_TEXT_TEMPLATE,
      [self](eng::SceneObject* t, const std::any&) {
        if (self) self->CreatHudPool(t);
      },
      nullptr);
}

void HUDTextBar::CreatHudPool(eng::SceneObject* template_) {
  hudPool = std::make_unique<SimpleMonoPool<HUDText>>(template_, transform(), nullptr, POOL_SIZE);
}

void HUDTextBar::Put(HUDText* hud) {
  // The record goes back first, because HUDText::Recycle clears the label's pointer to it.
  if (dataPool && hud->Data()) dataPool->Put(hud->Data());
  if (hudPool) hudPool->Put(hud, false);
}

HUDText* HUDTextBar::Show(eng::Transform* target, const eng::Vec3& pos, int value) {
  if (!hudPool || !dataPool) return nullptr;
  HUDText* hud = hudPool->Get();
  if (!hud) return nullptr;
  FollowData* d = dataPool->Get();
  d->Target = target;
  d->WorldPos = pos;
  d->Value1 = value;
  hud->InitData(d);
  return hud;
}

}  // namespace mc
