/*
 * Forwards each call to a tween through a weak pointer, locking it for that call only, so a handle
 * never keeps a tween in memory. When the lock fails, setters still return the handle for chaining
 * and queries answer false or zero.
 */
#include "engine/anim/TweenHandle.h"

namespace eng {

TweenHandle& TweenHandle::SetEase(Ease e) {
  if (auto t = tween_.lock()) t->ease = e;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto t = tween_.lock(); t && !t->started) {
    // Add has already copied delay into delayLeft, which is what Step counts down, so both change
    // here.
    t->delay = seconds;
    t->delayLeft = seconds;
  }
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int passes, LoopType type) {
  if (auto t = tween_.lock()) {
    t->loops = passes < 0 ? -1 : (passes == 0 ? 1 : passes);
    t->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (auto t = tween_.lock()) t->unscaled = ignore;
  return *this;
}
TweenHandle& TweenHandle::SetLink(Object* obj) {
  if (auto t = tween_.lock()) {
    t->link = Ref<Object>(obj);
    t->hasLink = obj != nullptr;
  }
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(TweenCallback fn) {
  if (auto t = tween_.lock()) t->onUpdate = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(TweenCallback fn) {
  if (auto t = tween_.lock()) t->onComplete = std::move(fn);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto t = tween_.lock();
  if (!t) return;
  // Works on a paused or still delayed tween too; the local shared pointer keeps it in memory
  // while its callbacks run.
  if (complete) t->Complete();
  t->Kill();
}
void TweenHandle::Pause() {
  if (auto t = tween_.lock()) t->paused = true;
}
void TweenHandle::Play() {
  if (auto t = tween_.lock()) t->paused = false;
}

bool TweenHandle::IsActive() const {
  auto t = tween_.lock();
  return t && t->Alive();
}
bool TweenHandle::IsPlaying() const {
  auto t = tween_.lock();
  return t && t->Alive() && !t->paused;
}
float TweenHandle::Elapsed() const {
  auto t = tween_.lock();
  return t ? static_cast<float>(t->elapsed) : 0.f;
}

}  // namespace eng
