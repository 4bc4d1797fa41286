/*
 * Keeps two lists of raw component pointers, one waiting for the first-frame hook and one running.
 * Enable picks the list by started_, RunFirstFrameHooks moves components from the first to the
 * second, and Remove nulls their entries. Each component stores its own index in either list, so
 * removal needs no search and Compact must rewrite the indices it shifts.
 */
#include "engine/scene/RunningComponents.h"

namespace eng {

RunningComponents::RunningComponents() {
  running_.reserve(1024);
  pending_.reserve(256);
}

void RunningComponents::Enable(Component* c) {
  if (c->started_)
    AddRunning(c);
  else if (c->pendingSlot_ < 0) {
    c->pendingSlot_ = static_cast<int>(pending_.size());
    pending_.push_back(c);
  }
}

void RunningComponents::AddRunning(Component* c) {
  if (c->activeSlot_ >= 0) return;
  c->activeSlot_ = static_cast<int>(running_.size());
  running_.push_back(c);
}

void RunningComponents::Remove(Component* c) {
  if (c->activeSlot_ >= 0) {
    running_[static_cast<size_t>(c->activeSlot_)] = nullptr;
    c->activeSlot_ = -1;
    runningDirty_ = true;
  }
  if (c->pendingSlot_ >= 0) {
    pending_[static_cast<size_t>(c->pendingSlot_)] = nullptr;
    c->pendingSlot_ = -1;
  }
}

void RunningComponents::RunFirstFrameHooks() {
  // The size is read afresh each turn, since a hook may enable components that append here.
  for (size_t i = 0; i < pending_.size(); ++i) {
    Component* c = pending_[i];
    if (!c) continue;
    pending_[i] = nullptr;
    c->pendingSlot_ = -1;
    if (c->destroyPending_) continue;
    c->started_ = true;
    Guard("OnFirstFrame", [c] { c->OnFirstFrame(); });
    // The hook may have disabled its own component; if it was already added, AddRunning ignores
    // the repeat.
    if (c->isActiveAndEnabled()) AddRunning(c);
  }
  pending_.clear();
}

void RunningComponents::Compact() {
  if (!runningDirty_) return;
  size_t w = 0;
  for (size_t i = 0; i < running_.size(); ++i)
    if (Component* c = running_[i]) {
      c->activeSlot_ = static_cast<int>(w);
      running_[w++] = c;
    }
  running_.resize(w);
  runningDirty_ = false;
}

std::size_t RunningComponents::Count() const {
  std::size_t n = 0;
  for (Component* c : running_) n += c ? 1 : 0;
  return n;
}

}  // namespace eng
