#include "engine/platform/FingerTracker.h"

namespace eng {

void FingerTracker::Push(bool down, glm::vec2 position) {
  if (down == lastQueuedDown_) return;  // a second press without a release changes nothing
  lastQueuedDown_ = down;
  moved_ = false;  // the change carries its own position; only later moves follow it
  if (count_ == pending_.size()) {
    // Drop the oldest press+release pair; the state after the queue stays the same.
    head_ = (head_ + 2) % pending_.size();
    count_ -= 2;
  }
  pending_[(head_ + count_) % pending_.size()] = Change{down, position};
  ++count_;
}

void FingerTracker::Press(glm::vec2 position) { Push(true, position); }
void FingerTracker::Release(glm::vec2 position) { Push(false, position); }

void FingerTracker::Move(glm::vec2 position) {
  latestMove_ = position;
  moved_ = true;
}

void FingerTracker::SecondPress(glm::vec2 position) {
  secondDown_ = true;
  secondPosition_ = position;
}

void FingerTracker::SecondRelease() {
  secondDown_ = false;
  secondMoved_ = false;
}

void FingerTracker::SecondMove(glm::vec2 position) {
  if (!secondDown_) return;
  secondMoved_ = secondMoved_ || position != secondPosition_;
  secondPosition_ = position;
}

void FingerTracker::Scroll(float steps) { wheel_ += steps; }

void FingerTracker::BeginFrame() {
  state_.pressed = false;
  state_.released = false;
  state_.moved = false;
  state_.secondDown = secondDown_;
  state_.secondMoved = secondMoved_;
  state_.secondPosition = secondPosition_;
  secondMoved_ = false;
  state_.wheel = wheel_;
  wheel_ = 0;
  if (count_ > 0) {
    const Change c = pending_[head_];
    head_ = (head_ + 1) % pending_.size();
    --count_;
    state_.down = c.down;
    state_.pressed = c.down;
    state_.released = !c.down;
    state_.position = c.position;
  }
  // Moves reported after the last queued change apply once that change is out.
  if (moved_ && count_ == 0) {
    state_.moved = state_.down && latestMove_ != state_.position;
    state_.position = latestMove_;
    moved_ = false;
  }
}

void FingerTracker::Reset() {
  state_ = FingerState{};
  head_ = count_ = 0;
  lastQueuedDown_ = false;
  moved_ = false;
  secondDown_ = secondMoved_ = false;
  wheel_ = 0;
}

}  // namespace eng
