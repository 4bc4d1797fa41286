/*
 * Draws one skin tile, reports its taps and plays its unlock. SetData stores the skin's record and
 * chooses between a configured sprite and the images under `skinIcon`, then StateChange tints
 * whichever is in use. The colours of those images are captured once and serve both StateChange
 * and MainColor. OpenSkin blinks the tile and ends in FinishOpen, which StopOpenSkinAnim reaches
 * early.
 */
#include "game/screens/SkinItem.h"

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace mc {

void SkinItem::OnCreate() {
  bgImg = GetComponent<eng::UiImage>();
  if (bgImg) defaultColor = bgImg->color;
  button = GetComponent<eng::Button>();
  if (button) button->onClick.Subscribe(this, [this] { OnClick(); });
  CaptureDrawing();
}

void SkinItem::OnDestroyed() {
  if (button) button->onClick.Unsubscribe(this);
}

void SkinItem::CaptureDrawing() {
  // The capture must come before the first StateChange, which would otherwise have its black
  // silhouette recorded as the real colours.
  if (captured || !skinIcon) return;
  captured = true;
  std::vector<eng::UiImage*> parts;
  skinIcon->gameObject()->GetComponentsInChildren<eng::UiImage>(parts, true);
  for (eng::UiImage* part : parts) {
    if (part == skinIcon.get()) continue;
    drawing.push_back(part);
    drawingColors.push_back(part->color);
  }
}

void SkinItem::SetData(const SkinData& data_, const std::string& icon, int currentId) {
  CaptureDrawing();
  baseData = data_;
  eng::Assets* assets = eng::Assets::Of(world());
  const bool hasIcon = !icon.empty() && assets && assets->Has(icon);
  for (eng::UiImage* img : {skinIcon.get(), shadow.get()})
    if (img) img->sprite = hasIcon ? icon : "";
  // A real icon replaces the drawing.
  for (auto& part : drawing)
    if (part) part->gameObject()->SetActive(!hasIcon);
  // Needs the sprite set above, because StateChange tints `skinIcon` only when it has one.
  StateChange(baseData.open);
  if (select) select->SetActive(baseData.open && baseData.Id == currentId);
}

void SkinItem::StateChange(bool isUnLock_) {
  const eng::Vec4& tint = isUnLock_ ? unLockColor : lockColor;
  if (skinIcon && !skinIcon->sprite.empty()) skinIcon->color = tint;
  // A locked skin shows as its silhouette.
  for (std::size_t i = 0; i < drawing.size(); ++i)
    if (drawing[i]) drawing[i]->color = isUnLock_ ? drawingColors[i] : eng::Vec4(0.f, 0.f, 0.f, drawingColors[i].w);
}

void SkinItem::Flush(int id_) {
  if (select) select->SetActive(baseData.open && baseData.Id == id_);
}

void SkinItem::RandomSelect(bool flag_) {
  if (bgImg) bgImg->color = flag_ ? randomSelectColor : defaultColor;
}

void SkinItem::OnClick() {
  if (!baseData.open) return;
  eng::Ref<SkinItem> self(this);
  // The tile does not mark itself on the tap; it waits for the handler to accept the selection.
  ClickEvent.Raise(baseData.Id, [self](bool ok) {
    if (self && ok && self->select) self->select->SetActive(true);
  });
}

void SkinItem::OpenSkin(std::function<void()> cb_) { StartRoutine(OpenSkinAnim(std::move(cb_))); }

eng::Routine SkinItem::OpenSkinAnim(std::function<void()> cb_) {
  // Four steps of half a second give on, off, on, off, so the tile ends unmarked after two
  // seconds.
  bool on = true;
  for (int i = 0; i < BLINKS; ++i) {
    if (select) select->SetActive(on);
    RandomSelect(on);
    on = !on;
    co_await eng::WaitSeconds(BLINK_SECONDS);
  }
  FinishOpen(std::move(cb_));
}

void SkinItem::StopOpenSkinAnim(std::function<void()> cb_) {
  StopAllRoutines();
  FinishOpen(std::move(cb_));
}

void SkinItem::FinishOpen(std::function<void()> cb_) {
  // Set before the event is raised, since a Flush made by its handler marks open tiles only.
  baseData.open = true;
  if (cb_) cb_();
  ClickEvent.Raise(baseData.Id, nullptr);
  RandomSelect(false);
  StateChange(true);
}

eng::Vec4 SkinItem::MainColor() const {
  eng::Vec4 best = unLockColor;
  // Starting below zero lets the first part win even with no area. A 40 by 50 part (2000) beats a
  // 30 by 30 one (900), and ties keep the earlier part.
  float bestArea = -1.f;
  for (std::size_t i = 0; i < drawing.size(); ++i) {
    const auto* r = drawing[i] ? drawing[i]->GetComponent<eng::RectTransform>() : nullptr;
    const float area = r ? r->sizeDelta.x * r->sizeDelta.y : 0.f;
    if (area > bestArea) {
      bestArea = area;
      best = drawingColors[i];
    }
  }
  return best;
}

}  // namespace mc
