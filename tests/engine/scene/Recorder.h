#pragma once
// A component that writes every hook it receives into a shared log, so tests compare whole
// sequences instead of single calls.
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace scene_test {

using Log = std::vector<std::string>;

class Recorder : public eng::Component {
 public:
  Log* log = nullptr;
  std::string id;
  bool recordFrameHooks = true;

  void Put(const std::string& what) {
    if (log) log->push_back(id + "." + what);
  }
  void OnCreate() override { Put("Create"); }
  void OnEnable() override { Put("Enable"); }
  void OnDisable() override { Put("Disable"); }
  void OnFirstFrame() override { Put("FirstFrame"); }
  void OnPhysicsStep() override {
    if (recordFrameHooks) Put("Step");
  }
  void OnUpdate() override {
    if (recordFrameHooks) Put("Update");
  }
  void OnLateUpdate() override {
    if (recordFrameHooks) Put("LateUpdate");
  }
  void OnFocus(bool f) override { Put(f ? "Focus" : "Unfocus"); }
  void OnQuit() override { Put("Quit"); }
  void OnDestroyed() override { Put("Destroyed"); }
};

inline Recorder* AddRecorder(eng::SceneObject* o, Log& log, const std::string& id, bool frameHooks = true) {
  // Fields set before the component can wake: added to an inactive object, then woken.
  const bool was = o->activeSelf();
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  r->log = &log;
  r->id = id;
  r->recordFrameHooks = frameHooks;
  o->SetActive(was);
  return r;
}

}  // namespace scene_test
