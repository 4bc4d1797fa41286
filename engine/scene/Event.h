#pragma once
// A multicast callback list. Subscribers are keyed by identity (usually `this`, plus an optional
// slot when one subscriber holds several handlers), so unsubscribing needs no stored token.
// Raising with no subscribers does nothing; subscribing or unsubscribing during a raise is safe:
// new handlers run from the next raise, removed ones stop at once, and a handler that replaces
// itself finishes as it was and is replaced from the next raise. Raising allocates nothing.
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
    for (auto& e : entries_) {
      if (!e.alive || !(e.key == key)) continue;
      if (e.running == 0) {
        e.fn = std::move(fn);
        return;
      }
      Remove(e);  // a running handler is never overwritten: it retires, its successor waits
      break;
    }
    for (auto& e : pending_)
      if (e.alive && e.key == key) { e.fn = std::move(fn); return; }
    // While raising, the list must not move under the running handlers: newcomers wait.
    (depth_ == 0 ? entries_ : pending_).push_back({key, std::move(fn), true, 0});
  }
  void Subscribe(const void* owner, Handler fn) { Subscribe(EventKey{owner, 0}, std::move(fn)); }

  void Unsubscribe(EventKey key) {
    RemoveIf([&](const EventKey& k) { return k == key; });
  }
  void Unsubscribe(const void* owner) { Unsubscribe(EventKey{owner, 0}); }
  // Removes every handler of an owner, whatever its slot.
  void UnsubscribeAll(const void* owner) {
    RemoveIf([&](const EventKey& k) { return k.owner == owner; });
  }
  void Clear() {
    RemoveIf([](const EventKey&) { return true; });
  }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    // Counted down even when a handler throws, so the lists settle at the end of the outer raise.
    struct Depth {
      Event& e;
      explicit Depth(Event& ev) : e(ev) { ++e.depth_; }
      ~Depth() {
        if (--e.depth_ == 0) e.Settle();
      }
    } depth(*this);
    const std::size_t n = entries_.size();  // fixed during a raise: additions go to pending_
    for (std::size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (!e.alive) continue;
      ++e.running;
      e.fn(args...);
      --e.running;
    }
  }
  void operator()(Args... args) { Raise(args...); }

  bool HasSubscribers() const { return Count() > 0; }
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += e.alive ? 1 : 0;
    for (auto& e : pending_) n += e.alive ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    EventKey key;
    Handler fn;
    bool alive;
    int running;  // raises (nested ones included) now inside this handler
  };
  void Remove(Entry& e) {
    e.alive = false;
    dirty_ = true;
  }
  template <class Match>
  void RemoveIf(Match match) {
    for (auto& e : entries_)
      if (e.alive && match(e.key)) Remove(e);
    for (auto& e : pending_)
      if (e.alive && match(e.key)) Remove(e);
    if (depth_ == 0) Settle();
  }
  // Outside a raise: drops removed handlers and lets in the ones subscribed during it.
  void Settle() {
    if (dirty_) {
      std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
      dirty_ = false;
    }
    if (pending_.empty()) return;
    for (auto& e : pending_)
      if (e.alive) entries_.push_back(std::move(e));
    pending_.clear();  // keeps its room for the next raise that subscribes
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // subscribed during a raise
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
