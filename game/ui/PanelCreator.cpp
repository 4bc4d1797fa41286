/*
 * Each request raises the waiting count and hands the loader a success and a failure callback,
 * each of which lowers the count again. A panel that arrives is put under its group's root and, if
 * wanted open, is opened by a short timer through the mask. The callbacks can run long after the
 * request, so they check that the manager still lives before touching anything.
 */
#include "game/ui/PanelCreator.h"

#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/ui/AsyncMask.h"
#include "game/ui/UIManager.h"

namespace mc {

void PanelCreator::Create(const std::string& name, const std::any& params, bool openMask, bool open) {
  if (openMask) mask_.Open();
  // Raised before the request, because a failure can be answered within this call and lowers the
  // count at once.
  waiting_ += 1;
  ResourceManager* rm = ResourceManager::Instance();
  // The creator is part of the manager: it is alive exactly while `self` is.
  eng::Ref<UIManager> self(&ui_);
  PanelCreator* creator = this;
  auto failed = [self, creator, openMask](const std::string& key) {
    if (self) creator->OnCreatPanelFaild(key, openMask);
  };
  // Takes the same path as a loader failure, so the count and the mask are restored.
  if (!rm) return failed(name);
  rm->CreatInstanceAsync(
      name,
      [self, creator, open, openMask](eng::SceneObject* obj, const std::any& params) {
        if (!self) return;
        if (open)
          creator->OnCreatAndOpenPanelSuccess(obj, params, openMask);
        else
          creator->OnCreatPanelSuccess(obj, openMask);
      },
      failed, params);
}

OpenClosePanel* PanelCreator::PanelOf(eng::SceneObject* obj) {
  OpenClosePanel* panel = obj ? obj->GetComponent<OpenClosePanel>() : nullptr;
  // A null object gives null without a log; an object lacking the component is destroyed here, so
  // callers only deal with the mask.
  if (!panel && obj) {
    LogUtils::LogErrorFormat("panel template {0} has no OpenClosePanel component!", obj->name);
    if (ResourceManager* rm = ResourceManager::Instance()) rm->DestroyInstance(obj);
  }
  return panel;
}

void PanelCreator::OnCreatPanelSuccess(eng::SceneObject* obj, bool openedMask) {
  waiting_ -= 1;
  if (OpenClosePanel* panel = PanelOf(obj))
    SetPanelParent(panel);
  else if (openedMask)
    mask_.Close();
}

void PanelCreator::OnCreatAndOpenPanelSuccess(eng::SceneObject* obj, const std::any& params,
                                              bool openedMask) {
  // Lowered before the delayed opening: the count covers creation only, so a waiter may go on
  // before this panel is open.
  waiting_ -= 1;
  OpenClosePanel* panel = PanelOf(obj);
  if (!panel) {
    if (openedMask) mask_.Close();
    return;
  }
  SetPanelParent(panel);
  eng::Ref<UIManager> self(&ui_);
  eng::Ref<OpenClosePanel> ref(panel);
  AsyncMask* mask = &mask_;
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;  // shutting down
  timers->Add(
      0.01f,
      [self, mask, ref, params] {
        // The panel may be destroyed during the delay, and `mask` belongs to the manager, so both
        // references are checked first.
        if (self && ref) mask->OpenAndUncover(ref.get(), params);
      },
      TimeType::Scaled);
}

// The asset loader has logged why. The mask this creation put up comes down again, or the screen would stay
// covered by a panel that never arrives.
void PanelCreator::OnCreatPanelFaild(const std::string& name, bool openedMask) {
  (void)name;
  waiting_ -= 1;
  if (openedMask) mask_.Close();
}

eng::Transform* PanelCreator::RootOf(PanelGroup group) const {
  switch (group) {
    case PanelGroup::FullScreen: return ui_.fullScreenRoot.get();
    case PanelGroup::HalfScreen: return ui_.halfScreenRoot.get();
    case PanelGroup::Dialog: return ui_.dialogRoot.get();
    case PanelGroup::PopInfo: return ui_.popInfoRoot.get();
    case PanelGroup::Global: return ui_.GlobalRoot.get();
    default: return nullptr;
  }
}

void PanelCreator::SetPanelParent(OpenClosePanel* panel) {
  eng::Transform* t = panel->transform();
  // The group comes from the panel component, not the configuration row. Without a root for it, as
  // with None, the panel keeps its parent but its local transform is still reset.
  if (eng::Transform* root = RootOf(panel->group)) t->SetParent(root, false);
  t->SetLocalPosition(eng::Vec3(0.f));
  t->SetLocalRotation(eng::Quaternion::identity);
  t->SetLocalScale(eng::Vec3(1.f));
}

}  // namespace mc
