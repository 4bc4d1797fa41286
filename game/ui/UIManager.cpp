#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/ui/Canvas.h"
#include "game/core/CameraController.h"
#include "game/core/GameInitialize.h"
#include "game/core/Global.h"
#include "game/core/LevelInitializer.h"
#include "game/core/LevelManager.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/ui/HUDTextBar.h"

namespace mc {

void UIManager::OnCreate() {
  ASingleton<UIManager>::OnCreate();
  InstallHooks();
  if (!fullScreenRoot || !halfScreenRoot || !dialogRoot || !popInfoRoot) {
    LogUtils::LogError("uimanager something bind null!");
    return;
  }
  _waiteCount = 0;
}

void UIManager::OnDestroyed() {
  ASingleton<UIManager>::OnDestroyed();
  if (LevelManager* lm = LevelManager::RawInstance()) {
    lm->StartLoadingNewLevelEvent.Unsubscribe(this);
    lm->LevelLoadedEvent.Unsubscribe(this);
    lm->LevelPreStartEvent.Unsubscribe(this);
  }
}

// Start-up and the level start reach the panel manager through these; each asks for the live manager of the
// current run, so a hook left from an earlier run does nothing.
void UIManager::InstallHooks() {
  GameInitialize::PanelHooks& hooks = GameInitialize::Panels();
  hooks.registerListener = [] {
    if (UIManager* ui = RawInstance()) ui->RegisterListener();
  };
  hooks.preloadAllPanels = [] {
    if (UIManager* ui = RawInstance()) ui->AsyncLoadPreLoadingPanels(SceneType::All);
  };
  hooks.hasWaiting = [] {
    UIManager* ui = RawInstance();
    return ui && ui->HasWaite();
  };
  ResourceManager::panelConfigSink = [](const std::string& text) {
    UIManager* ui = RawInstance();
    if (!ui) return;
    const eng::Json j = eng::Json::parse(text, nullptr, false);
    PanelPrefabConfigs configs;
    eng::LoadContext ctx;
    ctx.file = Global::PANLE_PREFAB_CONFIG;
    if (j.is_discarded())
      ctx.Error("not valid JSON");
    else
      configs.Read(j, ctx);
    for (const std::string& e : ctx.Errors()) LogUtils::LogError(e);
    if (!ctx.Errors().empty()) {
      LogUtils::LogErrorFormat("{0} load faild!!!", Global::PANLE_PREFAB_CONFIG);
      return;
    }
    ui->OnPanleConfigLoaded(configs);
  };
  LevelInitializer::setUiScene = [](SceneType scene) {
    if (UIManager* ui = RawInstance()) ui->SetCurUISceneType(scene);
  };
}

// ---- opening and closing ------------------------------------------------------------------------

void UIManager::OpenPanel(PanelType panelType_, const std::any& params_) {
  const PanelPrefabConfig& row = GetPanelConfig(panelType_);
  if (row.name.empty()) return;
  OpenPanel(row.name, panelType_, params_);
}

void UIManager::OpenPanel(const std::string& name_, PanelType type_, const std::any& params_) {
  if (OpenClosePanel* panel = GetPanel(type_)) {
    OpenPanelImple(panel, params_);
    return;
  }
  // The mask itself is created without a mask, or opening it would ask for itself forever.
  CreatPanelAsync(name_, params_, type_ != PanelType::AsyncMaskPanel, true);
}

void UIManager::OpenPanelImple(OpenClosePanel* panel, const std::any& params) {
  panel->OpenPanel(params);
  if (panel->type != PanelType::AsyncMaskPanel) CloseAsyncMaskPanel();
}

void UIManager::ClosePanel(PanelType type_) {
  for (auto& p : curOpendPanel)
    if (p && p->type == type_) {
      OpenClosePanel* panel = p.get();
      panel->ClosePanel();
      return;
    }
}

bool UIManager::IsPanelOpend(PanelType type_) const {
  return std::any_of(curOpendPanel.begin(), curOpendPanel.end(),
                     [type_](auto& p) { return p && p->type == type_; });
}

OpenClosePanel* UIManager::GetPanel(PanelType panelType_) const {
  auto it = cachePanels.find(panelType_);
  return it == cachePanels.end() ? nullptr : it->second.get();
}

const PanelPrefabConfig& UIManager::GetPanelConfig(PanelType panelType_) const {
  auto it = _panelPrefabConfigDict.find(panelType_);
  if (it != _panelPrefabConfigDict.end()) return it->second;
  LogUtils::LogWarningFormat("panelType {0} config not found!", ToString(panelType_));
  return defaultPanelPrefabConfig;
}

// Each close takes the panel out of the open list, so the walk goes over a copy; a local copy also survives a
// close handler that closes more panels.
void UIManager::CloseAll(bool (*pick)(const OpenClosePanel&, PanelGroup), PanelGroup group) {
  const std::vector<eng::Ref<OpenClosePanel>> copy = curOpendPanel;
  for (auto& p : copy)
    if (p && pick(*p, group)) p->ClosePanel();
}

void UIManager::CloseAllPanelExceptGlobal() {
  CloseAll([](const OpenClosePanel& p, PanelGroup) { return p.group != PanelGroup::Global; },
           PanelGroup::None);
}

void UIManager::CloseAllPanelByGroup(PanelGroup group_) {
  CloseAll([](const OpenClosePanel& p, PanelGroup g) { return p.group == g; }, group_);
}

void UIManager::OpenAsyncMaskPanel() { OpenPanel(PanelType::AsyncMaskPanel); }

void UIManager::CloseAsyncMaskPanel() {
  OpenClosePanel* mask = GetPanel(PanelType::AsyncMaskPanel);
  if (mask && mask->IsOpen) mask->ClosePanel();
}

// ---- lifecycle calls from the panels ------------------------------------------------------------

void UIManager::PanelStartOpen(OpenClosePanel* panel) {
  if (panel->group == PanelGroup::FullScreen) CloseAllPanelByGroup(PanelGroup::FullScreen);
  PanelStartOpenEvent.Raise(panel->type);
}

void UIManager::PanelOpenFinished(OpenClosePanel* panel) {
  curOpendPanel.emplace_back(panel);
  PanelOpenedFinishEvent.Raise(panel->type);
}

void UIManager::PanelStartClose(OpenClosePanel* panel) {
  auto it =
      std::find_if(curOpendPanel.begin(), curOpendPanel.end(), [panel](auto& p) { return p.get() == panel; });
  if (it != curOpendPanel.end()) curOpendPanel.erase(it);
  PanelStartCloseEvent.Raise(panel->type);
}

void UIManager::PanelCloseFinised(OpenClosePanel* panel) {
  const PanelType type = panel->type;
  PanelClosedFinishEvent.Raise(type);
  const PanelPrefabConfig& row = GetPanelConfig(type);
  if (row.name.empty()) {
    LogUtils::LogWarningFormat("panleClose {0}-{1} but not found panle config", panel->gameObject()->name,
                               ToString(type));
    return;
  }
  if (row.isResident) return;
  DestroyPanel(type, panel);
}

void UIManager::PanelDestroyed(OpenClosePanel* panel) {
  std::erase_if(curOpendPanel, [panel](auto& p) { return !p || p.get() == panel; });
  auto it = cachePanels.find(panel->type);
  if (it != cachePanels.end() && it->second.get() == panel) cachePanels.erase(it);
}

void UIManager::DestroyPanel(PanelType type, OpenClosePanel* panel) {
  // A duplicate instance that was refused registration must not take the registered one along.
  auto it = cachePanels.find(type);
  if (it != cachePanels.end() && (it->second.get() == panel || !it->second)) cachePanels.erase(it);
  std::erase_if(curOpendPanel, [panel](auto& p) { return !p || p.get() == panel; });
  if (ResourceManager* rm = ResourceManager::Instance()) rm->DestroyInstance(panel->gameObject());
  LogUtils::LogFormat("destroy panel {0}", ToString(type));
}

// ---- the UI scene -------------------------------------------------------------------------------

void UIManager::SetCurUISceneType(SceneType value) {
  _curSceneType = value;
  std::vector<PanelType> keys;
  for (auto& [type, panel] : cachePanels) keys.push_back(type);
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
    auto it = cachePanels.find(*k);
    if (it == cachePanels.end()) continue;
    OpenClosePanel* panel = it->second.get();
    if (!panel) {
      cachePanels.erase(it);
      continue;
    }
    const PanelPrefabConfig& row = GetPanelConfig(*k);
    const bool survives = row.isResident && (row.scene == SceneType::All || row.scene == value);
    if (!survives) DestroyPanel(*k, panel);
  }
}

// ---- set-up -------------------------------------------------------------------------------------

void UIManager::RegisterPanel(OpenClosePanel* openClose_) {
  auto it = cachePanels.find(openClose_->type);
  if (it != cachePanels.end() && it->second) {
    LogUtils::LogWarningFormat("{0} already registed!", ToString(openClose_->type));
    return;
  }
  cachePanels[openClose_->type] = openClose_;
}

void UIManager::RegisterUIGlobalRoot(eng::Transform* transform_) { GlobalRoot = transform_; }

void UIManager::AsyncLoadPreLoadingPanels(SceneType scene_) {
  for (PanelType type : preLoadingPanels) {
    const PanelPrefabConfig& row = GetPanelConfig(type);
    if (row.name.empty()) {
      LogUtils::LogWarningFormat("panle type {0} in preloading List,but config is null!", ToString(type));
      continue;
    }
    if (row.scene == scene_ && !GetPanel(type)) CreatPanelAsync(row.name, {}, false, false);
  }
}

void UIManager::CreatPanelAsync(const std::string& name_, const std::any& params_, bool openMask_,
                                bool open_) {
  if (openMask_) OpenAsyncMaskPanel();
  _waiteCount += 1;
  ResourceManager* rm = ResourceManager::Instance();
  eng::Ref<UIManager> self(this);
  auto failed = [self, openMask_](const std::string& key) {
    if (self) self->OnCreatPanelFaild(key, openMask_);
  };
  if (!rm) return failed(name_);
  rm->CreatInstanceAsync(
      name_,
      [self, open_, openMask_](eng::SceneObject* obj, const std::any& params) {
        if (!self) return;
        if (open_)
          self->OnCreatAndOpenPanelSuccess(obj, params, openMask_);
        else
          self->OnCreatPanelSuccess(obj, openMask_);
      },
      failed, params_);
}

OpenClosePanel* UIManager::PanelOf(eng::SceneObject* obj) {
  OpenClosePanel* panel = obj ? obj->GetComponent<OpenClosePanel>() : nullptr;
  if (!panel && obj) {
    LogUtils::LogErrorFormat("panel template {0} has no OpenClosePanel component!", obj->name);
    if (ResourceManager* rm = ResourceManager::Instance()) rm->DestroyInstance(obj);
  }
  return panel;
}

void UIManager::OnCreatPanelSuccess(eng::SceneObject* obj, bool openedMask) {
  _waiteCount -= 1;
  if (OpenClosePanel* panel = PanelOf(obj))
    SetPanelParent(panel);
  else if (openedMask)
    CloseAsyncMaskPanel();
}

void UIManager::OnCreatAndOpenPanelSuccess(eng::SceneObject* obj, const std::any& params, bool openedMask) {
  _waiteCount -= 1;
  OpenClosePanel* panel = PanelOf(obj);
  if (!panel) {
    if (openedMask) CloseAsyncMaskPanel();
    return;
  }
  SetPanelParent(panel);
  eng::Ref<UIManager> self(this);
  eng::Ref<OpenClosePanel> ref(panel);
  TimerEventMgr::Instance()->Add(
      0.01f,
      [self, ref, params] {
        if (self && ref) self->OpenPanelImple(ref.get(), params);
      },
      TimeType::Scaled);
}

// The asset loader has logged why. The mask this creation put up comes down again, or the screen would stay
// covered by a panel that never arrives.
void UIManager::OnCreatPanelFaild(const std::string& name, bool openedMask) {
  (void)name;
  _waiteCount -= 1;
  if (openedMask) CloseAsyncMaskPanel();
}

eng::Transform* UIManager::RootOf(PanelGroup group) const {
  switch (group) {
    case PanelGroup::FullScreen:
      return fullScreenRoot.get();
    case PanelGroup::HalfScreen:
      return halfScreenRoot.get();
    case PanelGroup::Dialog:
      return dialogRoot.get();
    case PanelGroup::PopInfo:
      return popInfoRoot.get();
    case PanelGroup::Global:
      return GlobalRoot.get();
    default:
      return nullptr;
  }
}

void UIManager::SetPanelParent(OpenClosePanel* panel) {
  eng::Transform* t = panel->transform();
  if (eng::Transform* root = RootOf(panel->group)) t->SetParent(root, false);
  t->SetLocalPosition(eng::Vec3(0.f));
  t->SetLocalRotation(eng::Quaternion::identity);
  t->SetLocalScale(eng::Vec3(1.f));
}

void UIManager::OnPanleConfigLoaded(const PanelPrefabConfigs& configs) {
  const eng::Assets* assets = eng::Assets::Of(world());
  for (const PanelPrefabConfig& row : configs.configLis) {
    if (!_panelPrefabConfigDict.emplace(row.type, row).second) continue;
    // Said once at start-up, rather than as a failed creation whenever the panel is asked for.
    if (assets && !row.name.empty() && !assets->Has(row.name))
      LogUtils::LogErrorFormat("panel {0}: template {1} is not in the catalog, it cannot be opened",
                               ToString(row.type), row.name);
  }
  if (ResourceManager* rm = ResourceManager::Instance()) rm->UnloadAsset(Global::PANLE_PREFAB_CONFIG);
}

// ---- level hooks --------------------------------------------------------------------------------

void UIManager::RegisterListener() {
  LevelManager* lm = LevelManager::Instance();
  if (lm && !listening_) {
    listening_ = true;
    lm->StartLoadingNewLevelEvent.Subscribe(this, [this](const std::string&) { OnStartLoadingNewLevel(); });
    lm->LevelLoadedEvent.Subscribe(this, [this] { OnLevelLoaded(); });
    lm->LevelPreStartEvent.Subscribe(this, [this] { OnLevelPreStart(); });
  }
  if (auto* cc = world()->FindObjectOfType<CameraController>(true)) UiCamera = cc->uiCamera;
}

void UIManager::OnStartLoadingNewLevel() { CloseAllPanelExceptGlobal(); }

void UIManager::OnLevelLoaded() {
  LevelManager* lm = LevelManager::RawInstance();
  if (!lm) return;
  lm->PauseLevelStart();
  StartRoutine(LevelLoadedRoutine());
  if (lm->CurLevel == Global::LOGIN_LEVEL_NAME) {
    if (HUDTextBar* bar = HUDTextBar::Instance()) bar->Init();
  }
}

eng::Routine UIManager::LevelLoadedRoutine() {
  co_await eng::WaitFrame{};
  AsyncLoadPreLoadingPanels(CurUISceneType());
  while (HasWaite()) co_await eng::WaitFrame{};
  co_await eng::WaitFrame{};
  if (LevelManager* lm = LevelManager::RawInstance()) lm->ResumeLevelStart();
}

void UIManager::OnLevelPreStart() { CalculateCanvasOffset(); }

void UIManager::CalculateCanvasOffset() {
  const eng::Canvas* canvas = GetComponent<eng::Canvas>();
  if (!canvas) return;
  const eng::Vec2 screen = canvas->ScreenSize();
  const eng::Vec2 ref = canvas->referenceResolution;
  const float m = canvas->matchWidthOrHeight;
  _canvasOffset = (screen.x / ref.x) * (1.f - m) + m * (screen.y / ref.y);
}

}  // namespace mc
