#pragma once
// eng::Event behind a lock, for events raised on the connection's I/O thread while other threads
// subscribe. The lock is held for the whole raise, so once Unsubscribe returns on another thread
// the handler is neither running nor will run again; it is recursive so a handler may subscribe
// or unsubscribe (or raise) from inside the raise, as eng::Event allows.
// A handler must not block on a thread that is itself subscribing to the same event.
#include <cstddef>
#include <mutex>
#include <utility>

#include "engine/scene/Event.h"

namespace mc {

template <class... Args>
class NetEvent {
 public:
  using Handler = typename eng::Event<Args...>::Handler;

  void Subscribe(eng::EventKey key, Handler fn) {
    std::lock_guard lock(mutex_);
    event_.Subscribe(key, std::move(fn));
  }
  void Subscribe(const void* owner, Handler fn) { Subscribe(eng::EventKey{owner, 0}, std::move(fn)); }
  void Unsubscribe(eng::EventKey key) {
    std::lock_guard lock(mutex_);
    event_.Unsubscribe(key);
  }
  void Unsubscribe(const void* owner) { Unsubscribe(eng::EventKey{owner, 0}); }
  void UnsubscribeAll(const void* owner) {
    std::lock_guard lock(mutex_);
    event_.UnsubscribeAll(owner);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    event_.Clear();
  }
  void Raise(Args... args) {
    std::lock_guard lock(mutex_);
    event_.Raise(args...);
  }
  bool HasSubscribers() const {
    std::lock_guard lock(mutex_);
    return event_.HasSubscribers();
  }
  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return event_.Count();
  }

 private:
  mutable std::recursive_mutex mutex_;
  eng::Event<Args...> event_;
};

}  // namespace mc
