#pragma once
// The panel manager, on the UI root canvas: knows every live panel by its type, creates panels from their
// templates (asset keys from the panel configuration), places them under one root per group, keeps the list
// of open panels with at most one FullScreen panel among them, preloads the panels of the UI scene when a
// level loads and destroys the panels that do not outlive their close or a change of the UI scene.
//
// The named operations below are what panels, screens and start-up call; the work behind them is done by the
// small classes it owns: PanelConfigTable (the configuration rows), PanelCache (the live instance of each
// type), PanelCreator (creation from templates and placing under the group roots), OpenPanelStack (the open
// list and closing by group), AsyncMask (the mask shown during creation) and PanelLevelHooks (start-up and
// level events).
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Event.h"
#include "engine/scene/Transform.h"
#include "game/core/ASingleton.h"
#include "game/ui/AsyncMask.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/OpenPanelStack.h"
#include "game/ui/PanelCache.h"
#include "game/ui/PanelConfigTable.h"
#include "game/ui/PanelCreator.h"
#include "game/ui/PanelLevelHooks.h"
#include "game/ui/PanelPrefabConfig.h"
#include "game/ui/PanelPrefabConfigs.h"

namespace mc {

class UIManager : public ASingleton<UIManager> {
 public:
  eng::Event<PanelType> PanelStartCloseEvent;
  eng::Event<PanelType> PanelStartOpenEvent;
  eng::Event<PanelType> PanelOpenedFinishEvent;
  eng::Event<PanelType> PanelClosedFinishEvent;

  eng::Ref<eng::Transform> fullScreenRoot;
  eng::Ref<eng::Transform> halfScreenRoot;
  eng::Ref<eng::Transform> dialogRoot;
  eng::Ref<eng::Transform> popInfoRoot;
  eng::Ref<eng::Transform> GlobalRoot;
  // Taken from the camera controller when the listeners are registered.
  eng::Ref<eng::Camera> UiCamera;
  // Held for panels that grey themselves out.
  std::string desaturateMaterial;
  // The panel types to preload, in order.
  std::vector<PanelType> preLoadingPanels;

  static void Reflect(eng::TypeBuilder<UIManager>& b) {
    b.Field("fullScreenRoot", &UIManager::fullScreenRoot)
        .Field("halfScreenRoot", &UIManager::halfScreenRoot)
        .Field("dialogRoot", &UIManager::dialogRoot)
        .Field("popInfoRoot", &UIManager::popInfoRoot)
        .Field("GlobalRoot", &UIManager::GlobalRoot)
        .Field("desaturateMaterial", &UIManager::desaturateMaterial)
        .Field("preLoadingPanels", &UIManager::preLoadingPanels);
  }

  // ---- opening and closing ----
  void OpenPanel(PanelType panelType_, const std::any& params_ = {});
  void OpenPanel(const std::string& name_, PanelType type_, const std::any& params_ = {});
  // Closes the first open panel of the type, in the order they finished opening.
  void ClosePanel(PanelType type_);
  bool IsPanelOpend(PanelType type_) const;
  // The live instance, open or not; null when there is none.
  OpenClosePanel* GetPanel(PanelType panelType_) const;
  // The row, or the all-zero default row (with a warning) for a type without one.
  const PanelPrefabConfig& GetPanelConfig(PanelType panelType_) const;
  void CloseAllPanelExceptGlobal();
  void CloseAllPanelByGroup(PanelGroup group_);
  void OpenAsyncMaskPanel();
  void CloseAsyncMaskPanel();

  // ---- the UI scene ----
  SceneType CurUISceneType() const { return _curSceneType; }
  // Destroys the panels that do not belong to the new scene or are not resident.
  void SetCurUISceneType(SceneType value);
  bool HasWaite() const { return _waiteCount > 0; }
  float CanvasOffset() const { return _canvasOffset; }

  // ---- set-up ----
  void RegisterPanel(OpenClosePanel* openClose_);
  void RegisterUIGlobalRoot(eng::Transform* transform_);
  void AsyncLoadPreLoadingPanels(SceneType scene_);
  void CreatPanelAsync(const std::string& name_, const std::any& params_, bool openMask_, bool open_);
  void RegisterListener();
  void OnPanleConfigLoaded(const PanelPrefabConfigs& configs);
  // Window pixels per canvas pixel, from the canvas on this object and the screen size.
  void CalculateCanvasOffset();

  // ---- called by OpenClosePanel ----
  void PanelStartOpen(OpenClosePanel* panel);
  void PanelOpenFinished(OpenClosePanel* panel);
  void PanelStartClose(OpenClosePanel* panel);
  void PanelCloseFinised(OpenClosePanel* panel);
  void PanelDestroyed(OpenClosePanel* panel);

  const std::vector<eng::Ref<OpenClosePanel>>& OpenedPanels() const { return curOpendPanel; }
  int WaiteCount() const { return _waiteCount; }

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void OpenPanelImple(OpenClosePanel* panel, const std::any& params);
  void DestroyPanel(PanelType type, OpenClosePanel* panel);

  SceneType _curSceneType = SceneType::None;
  std::map<PanelType, PanelPrefabConfig> _panelPrefabConfigDict;
  PanelPrefabConfig defaultPanelPrefabConfig;
  std::map<PanelType, eng::Ref<OpenClosePanel>> cachePanels;
  std::vector<eng::Ref<OpenClosePanel>> curOpendPanel;
  std::vector<eng::Ref<OpenClosePanel>> tempList;
  int _waiteCount = 0;
  float _canvasOffset = 1;

  PanelConfigTable configs_{_panelPrefabConfigDict, defaultPanelPrefabConfig};
  PanelCache cache_{cachePanels};
  OpenPanelStack opened_{curOpendPanel};
  AsyncMask mask_{*this};
  PanelCreator creator_{*this, mask_, _waiteCount};
  PanelLevelHooks levels_{*this};
};

}  // namespace mc
