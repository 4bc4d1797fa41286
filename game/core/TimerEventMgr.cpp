#include "game/core/TimerEventMgr.h"

#include <algorithm>

#include "game/core/LogUtils.h"

namespace mc {

TimerEventMgr::TimerEventMgr() {
  _activeList.reserve(1024);
  owned_.reserve(1024);
}

TimerEventMgr::~TimerEventMgr() {
  for (auto& e : owned_) e->owner_ = nullptr;
}

TimerEvent* TimerEventMgr::AddTimerEvent(float delay, Func func, ArgFunc argFunc, std::any arguments,
                                         Func funcComplete, int iterations, float interval, TimeType timeType) {
  if (!func && !argFunc) {
    LogUtils::LogWarning("Failed to add timer, callback is null!");
    return nullptr;
  }
  _id += 1;
  const float d = std::max(0.f, delay);
  const int iters = std::max(0, iterations);  // -1 and below: unlimited
  const float iv = interval == -1.f ? d : std::max(0.f, interval);
  TimerEvent* e;
  if (!_poolList.empty()) {
    e = _poolList.front();
    _poolList.pop_front();
  } else {
    owned_.push_back(std::make_unique<TimerEvent>());
    e = owned_.back().get();
    e->owner_ = this;
  }
  e->Reset(_id, d, std::move(func), std::move(argFunc), std::move(arguments), std::move(funcComplete), iters, iv,
           timeType);
  _activeList.push_back(e);
  return e;
}

void TimerEventMgr::OnUpdate() {
  // From the end down: an event that finishes removes only itself, and events added during the
  // pass sit behind the visited range until the next frame.
  for (size_t i = _activeList.size(); i-- > 0;) {
    if (i >= _activeList.size()) continue;
    _activeList[i]->Execute();
  }
}

void TimerEventMgr::Remove(TimerEvent* e) {
  auto it = std::find(_activeList.begin(), _activeList.end(), e);
  if (it == _activeList.end()) return;
  _activeList.erase(it);
  _poolList.push_back(e);
}

}  // namespace mc
