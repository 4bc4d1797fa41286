#pragma once
// The components whose per-frame hooks run (started, enabled, on active objects) and those that
// wait for their first-frame hook. A removed component leaves a hole that Compact closes at the
// end of the frame, so a pass never sees its list move under it.
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Guard.h"

namespace eng {

class RunningComponents {
 public:
  RunningComponents();

  // A started component joins the running list; a new one waits for its first frame.
  void Enable(Component* c);
  // Out of both lists.
  void Remove(Component* c);
  // Starts what is waiting; a component woken by another's first-frame hook starts in the same pass.
  void RunFirstFrameHooks();

  // One pass of the hook `hook` (a Component::kHook* bit) over what was running when it began.
  template <class Call>
  void Run(unsigned hook, const char* what, Call call) {
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = running_[i];
      if (c && (c->hooks_ & hook)) Guard(what, [&] { call(c); });
    }
  }

  void Compact();
  std::size_t Count() const;

 private:
  void AddRunning(Component* c);

  std::vector<Component*> running_;
  bool runningDirty_ = false;
  std::vector<Component*> pending_;
};

}  // namespace eng
