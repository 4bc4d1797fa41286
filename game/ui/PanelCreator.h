#pragma once
// Creates panels for UIManager from their templates, asynchronously through the asset loader: counts the
// creations still unanswered (UIManager's _waiteCount, which start-up and level loads wait on), places each
// new panel under the root of its group, and opens it a moment later when it was asked for open. A new
// panel registers itself with the manager as it is created.
#include <any>
#include <string>

#include "game/ui/PanelGroup.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace mc {

class AsyncMask;
class OpenClosePanel;
class UIManager;

class PanelCreator {
 public:
  PanelCreator(UIManager& ui, AsyncMask& mask, int& waiting) : ui_(ui), mask_(mask), waiting_(waiting) {}

  // `openMask`: the mask goes up now and comes down when the panel opens or the creation fails.
  void Create(const std::string& name, const std::any& params, bool openMask, bool open);

 private:
  void OnCreatPanelSuccess(eng::SceneObject* obj, bool openedMask);
  void OnCreatAndOpenPanelSuccess(eng::SceneObject* obj, const std::any& params, bool openedMask);
  void OnCreatPanelFaild(const std::string& name, bool openedMask);
  // The panel component of a new instance; a template without one is released with an error.
  OpenClosePanel* PanelOf(eng::SceneObject* obj);
  void SetPanelParent(OpenClosePanel* panel);
  eng::Transform* RootOf(PanelGroup group) const;

  UIManager& ui_;
  AsyncMask& mask_;
  int& waiting_;
};

}  // namespace mc
