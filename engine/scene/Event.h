#pragma once
// A multicast callback list. Subscribers are keyed by identity (usually `this`, plus an optional
// slot when one subscriber holds several handlers), so unsubscribing needs no stored token.
// Raising with no subscribers does nothing; subscribing or unsubscribing during a raise is safe:
// new handlers run from the next raise, removed ones stop at once. Raising allocates nothing.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

struct EventKey {
  const void* owner = nullptr;
  int slot = 0;
  bool operator==(const EventKey&) const = default;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(EventKey key, Handler fn) {
    // The same identity subscribed twice would run twice; keeping one matches how screens
    // re-subscribe when they reopen.
    for (auto& e : entries_)
      if (e.alive && e.key == key) { e.fn = std::move(fn); return; }
    entries_.push_back({key, std::move(fn), true});
  }
  void Subscribe(const void* owner, Handler fn) { Subscribe(EventKey{owner, 0}, std::move(fn)); }

  void Unsubscribe(EventKey key) {
    for (auto& e : entries_)
      if (e.alive && e.key == key) { Remove(e); }
    Compact();
  }
  void Unsubscribe(const void* owner) { Unsubscribe(EventKey{owner, 0}); }
  // Removes every handler of an owner, whatever its slot.
  void UnsubscribeAll(const void* owner) {
    for (auto& e : entries_)
      if (e.alive && e.key.owner == owner) Remove(e);
    Compact();
  }
  void Clear() {
    for (auto& e : entries_) Remove(e);
    Compact();
  }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    ++depth_;
    const std::size_t n = entries_.size();  // handlers added during the raise wait for the next one
    for (std::size_t i = 0; i < n; ++i) {
      if (!entries_[i].alive) continue;
      entries_[i].fn(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Raise(args...); }

  bool HasSubscribers() const {
    for (auto& e : entries_)
      if (e.alive) return true;
    return false;
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += e.alive ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    EventKey key;
    Handler fn;
    bool alive;
  };
  void Remove(Entry& e) {
    e.alive = false;
    dirty_ = true;
  }
  void Compact() {
    if (depth_ > 0 || !dirty_) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    dirty_ = false;
  }

  std::vector<Entry> entries_;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
