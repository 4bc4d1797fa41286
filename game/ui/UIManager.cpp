/*
 * Routes panel requests and lifecycle reports between the helpers that hold the state. OpenPanel
 * reuses a cached instance or starts an asynchronous creation. The panel then reports back through
 * PanelStartOpen, PanelOpenFinished, PanelStartClose and PanelCloseFinised, which update the open
 * list and raise the matching events. A closed panel is destroyed unless its configuration row is
 * resident, and a change of UI scene sweeps the cache again. The configuration must be loaded
 * before panels are opened by type, since a type without a row is not opened.
 */
#include "game/ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/ui/Canvas.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/CameraController.h"

namespace mc {

void UIManager::OnCreate() {
  ASingleton<UIManager>::OnCreate();
  PanelLevelHooks::Install();
  // GlobalRoot is left out of the check because RegisterUIGlobalRoot can supply it later.
  if (!fullScreenRoot || !halfScreenRoot || !dialogRoot || !popInfoRoot) {
    LogUtils::LogError("uimanager something bind null!");
    return;
  }
  _waiteCount = 0;
}

void UIManager::OnDestroyed() {
  ASingleton<UIManager>::OnDestroyed();
  levels_.StopListening();
}

// ---- opening and closing ------------------------------------------------------------------------

void UIManager::OpenPanel(PanelType panelType_, const std::any& params_) {
  const PanelPrefabConfig& row = GetPanelConfig(panelType_);
  if (row.name.empty()) return;
  OpenPanel(row.name, panelType_, params_);
}

void UIManager::OpenPanel(const std::string& name_, PanelType type_, const std::any& params_) {
  // A cached panel is reused whether it is open or closed, so OpenPanelImple can receive one that
  // is already showing.
  if (OpenClosePanel* panel = GetPanel(type_)) {
    OpenPanelImple(panel, params_);
    return;
  }
  CreatPanelAsync(name_, params_, AsyncMask::NeededFor(type_), true);
}

void UIManager::OpenPanelImple(OpenClosePanel* panel, const std::any& params) {
  mask_.OpenAndUncover(panel, params);
}

void UIManager::ClosePanel(PanelType type_) { opened_.CloseFirst(type_); }

bool UIManager::IsPanelOpend(PanelType type_) const { return opened_.IsOpen(type_); }

OpenClosePanel* UIManager::GetPanel(PanelType panelType_) const { return cache_.Get(panelType_); }

const PanelPrefabConfig& UIManager::GetPanelConfig(PanelType panelType_) const {
  return configs_.Get(panelType_);
}

void UIManager::CloseAllPanelExceptGlobal() { opened_.CloseAllExceptGlobal(); }

void UIManager::CloseAllPanelByGroup(PanelGroup group_) { opened_.CloseAllOfGroup(group_); }

void UIManager::OpenAsyncMaskPanel() { mask_.Open(); }

void UIManager::CloseAsyncMaskPanel() { mask_.Close(); }

// ---- lifecycle calls from the panels ------------------------------------------------------------

void UIManager::PanelStartOpen(OpenClosePanel* panel) {
  // The opening panel joins opened_ only in PanelOpenFinished, so on a first opening this sweep
  // closes the other full-screen panels and not the panel itself.
  if (panel->group == PanelGroup::FullScreen) CloseAllPanelByGroup(PanelGroup::FullScreen);
  PanelStartOpenEvent.Raise(panel->type);
}

void UIManager::PanelOpenFinished(OpenClosePanel* panel) {
  opened_.Opened(panel);
  PanelOpenedFinishEvent.Raise(panel->type);
}

void UIManager::PanelStartClose(OpenClosePanel* panel) {
  opened_.Closing(panel);
  PanelStartCloseEvent.Raise(panel->type);
}

void UIManager::PanelCloseFinised(OpenClosePanel* panel) {
  const PanelType type = panel->type;
  // Raised before any destruction, so listeners can still reach the instance through GetPanel.
  PanelClosedFinishEvent.Raise(type);
  const PanelPrefabConfig& row = GetPanelConfig(type);
  if (row.name.empty()) {
    LogUtils::LogWarningFormat("panleClose {0}-{1} but not found panle config", panel->gameObject()->name,
                               ToString(type));
    return;
  }
  // A resident panel stays in the cache, and the next OpenPanel shows it again without a new
  // creation.
  if (row.isResident) return;
  DestroyPanel(type, panel);
}

void UIManager::PanelDestroyed(OpenClosePanel* panel) {
  opened_.Forget(panel);
  cache_.Forget(panel);
}

void UIManager::DestroyPanel(PanelType type, OpenClosePanel* panel) {
  // Both lists let go of the panel before its object is destroyed, so lookups no longer hand it
  // out. The type is passed separately because the log line below runs after the destruction, when
  // the panel should not be read.
  cache_.Remove(type, panel);
  opened_.Forget(panel);
  if (ResourceManager* rm = ResourceManager::Instance()) rm->DestroyInstance(panel->gameObject());
  LogUtils::LogFormat("destroy panel {0}", ToString(type));
}

// ---- the UI scene -------------------------------------------------------------------------------

// Each destruction may take more panels along, so every type is looked up again as the walk reaches it.
void UIManager::SetCurUISceneType(SceneType value) {
  _curSceneType = value;
  // A copy of the keys, because Drop and DestroyPanel change the cache during the walk.
  const std::vector<PanelType> keys = cache_.Types();
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
    OpenClosePanel* panel = cache_.Get(*k);
    if (!panel) {
      cache_.Drop(*k);
      continue;
    }
    const PanelPrefabConfig& row = GetPanelConfig(*k);
    // Both conditions must hold: a resident panel of another scene goes, and so does a
    // non-resident panel of the new scene. A type without a row gets the default row, which is not
    // resident, so its panel goes too.
    const bool survives = row.isResident && (row.scene == SceneType::All || row.scene == value);
    if (!survives) DestroyPanel(*k, panel);
  }
}

// ---- set-up -------------------------------------------------------------------------------------

void UIManager::RegisterPanel(OpenClosePanel* openClose_) { cache_.Register(openClose_); }

void UIManager::RegisterUIGlobalRoot(eng::Transform* transform_) { GlobalRoot = transform_; }

void UIManager::AsyncLoadPreLoadingPanels(SceneType scene_) {
  for (PanelType type : preLoadingPanels) {
    const PanelPrefabConfig& row = GetPanelConfig(type);
    if (row.name.empty()) {
      LogUtils::LogWarningFormat("panle type {0} in preloading List,but config is null!", ToString(type));
      continue;
    }
    // The scene must match exactly, so a row marked SceneType::All is not preloaded for a specific
    // scene. The panel is created without the mask and left unopened.
    if (row.scene == scene_ && !GetPanel(type)) CreatPanelAsync(row.name, {}, false, false);
  }
}

void UIManager::CreatPanelAsync(const std::string& name_, const std::any& params_, bool openMask_,
                                bool open_) {
  creator_.Create(name_, params_, openMask_, open_);
}

void UIManager::OnPanleConfigLoaded(const PanelPrefabConfigs& configs) {
  configs_.Add(configs, eng::Assets::Of(world()));
  // Unloading comes after Add, which still reads the rows from configs.
  if (ResourceManager* rm = ResourceManager::Instance()) rm->UnloadAsset(Global::PANLE_PREFAB_CONFIG);
}

void UIManager::RegisterListener() {
  levels_.Listen();
  if (auto* cc = world()->FindObjectOfType<CameraController>(true)) UiCamera = cc->uiCamera;
}

void UIManager::CalculateCanvasOffset() {
  const eng::Canvas* canvas = GetComponent<eng::Canvas>();
  if (!canvas) return;
  const eng::Vec2 screen = canvas->ScreenSize();
  const eng::Vec2 ref = canvas->referenceResolution;
  const float m = canvas->matchWidthOrHeight;
  // Blends the width and height ratios by m: 0 uses width alone, 1 height alone. A 1080 x 2400
  // screen on a 1080 x 1920 reference with m 0.5 gives 1 * 0.5 + 0.5 * 1.25 = 1.125.
  _canvasOffset = (screen.x / ref.x) * (1.f - m) + m * (screen.y / ref.y);
}

}  // namespace mc
