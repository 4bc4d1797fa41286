// Named messages and the generic event type.
#include <gtest/gtest.h>

#include <any>

#include "engine/scene/Event.h"
#include "engine/scene/World.h"
#include "tests/support/alloc/AllocationCounter.h"

using namespace eng;

namespace {
struct Target : Component {
  std::vector<float> got;
  void OnCreate() override {
    OnMessage("Dead", [this](const std::any& a) { got.push_back(std::any_cast<float>(a)); });
  }
};
}  // namespace

TEST(NamedMessages, ReachEveryHandlerOnTheObjectOnly) {
  World world;
  SceneObject* o = world.CreateObject("Walker");
  auto* a = o->AddComponent<Target>();
  auto* b = o->AddComponent<Target>();
  SceneObject* other = world.CreateObject("Other");
  auto* c = other->AddComponent<Target>();
  o->SendMessage("Dead", 3.5f);
  o->SendMessage("StopLoop");  // no handler: nothing happens
  EXPECT_EQ(a->got, std::vector<float>{3.5f});
  EXPECT_EQ(b->got, std::vector<float>{3.5f});
  EXPECT_TRUE(c->got.empty());
  o->SetActive(false);
  o->SendMessage("Dead", 1.f);
  EXPECT_EQ(a->got.size(), 1u) << "inactive objects receive nothing";
}

TEST(Events, RaiseWithNoSubscribersDoesNothing) {
  Event<int> e;
  e.Raise(1);
  EXPECT_FALSE(e.HasSubscribers());
}

TEST(Events, SubscribeAndUnsubscribeDuringRaise) {
  Event<int> e;
  std::vector<std::string> log;
  int a = 0, b = 0, c = 0;
  e.Subscribe(&a, [&](int v) {
    log.push_back("a" + std::to_string(v));
    e.Unsubscribe(&b);                                                 // removed: stops at once
    e.Subscribe(&c, [&](int w) { log.push_back("c" + std::to_string(w)); });  // added: next raise
  });
  e.Subscribe(&b, [&](int v) { log.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
  e.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "c2"}));
  e.Subscribe(&a, [&](int v) { log.push_back("A" + std::to_string(v)); });  // same identity replaces
  e.Unsubscribe(&c);
  e.Raise(3);
  EXPECT_EQ(log.back(), "A3");
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Events, SubscriberRemovingItselfDuringRaise) {
  Event<> e;
  int calls = 0;
  int owner = 0;
  e.Subscribe(&owner, [&] {
    ++calls;
    e.Unsubscribe(&owner);
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, 1);
}

// Handlers that change the list while it is being raised. Each handler reads its own captures
// after the change, which is where a list that moved or replaced the running handler reads freed
// memory (the asan preset reports it). A handler that captures one pointer lives inside its
// std::function, so a list that moves takes the running handler's storage with it.
namespace {
struct Counter {
  int calls = 0;
};
template <class... Args>
struct Crowd {
  Event<Args...> e;
  Counter self, other;
  Counter added[64];
  std::vector<std::string> log;
  void SubscribeAdded() {
    for (Counter& a : added) e.Subscribe(&a, [p = &a](Args...) { ++p->calls; });
  }
};
}  // namespace

TEST(EventsDuringRaise, ManySubscriptionsJoinFromTheNextRaise) {
  Crowd<> x;
  x.e.Subscribe(&x.self, [c = &x] {
    c->SubscribeAdded();
    ++c->self.calls;  // read after the list has grown
  });
  x.e.Raise();
  EXPECT_EQ(x.self.calls, 1);
  EXPECT_EQ(x.added[0].calls, 0) << "handlers added during a raise wait for the next one";
  EXPECT_EQ(x.e.Count(), 65u);
  x.e.Raise();
  EXPECT_EQ(x.added[0].calls, 1);
  EXPECT_EQ(x.added[63].calls, 1);
}

TEST(EventsDuringRaise, ResubscribingSelfKeepsTheRunningHandlerIntact) {
  Event<int> e;
  std::vector<std::string> log;
  int owner = 0;
  // The tag is long enough that the handler lives on the heap: replacing it in place frees it.
  const std::string tag = "first handler with a long enough tag";
  e.Subscribe(&owner, [&e, &log, &owner, tag](int v) {
    e.Subscribe(&owner, [&log](int w) { log.push_back("second " + std::to_string(w)); });
    log.push_back(tag + " " + std::to_string(v));
  });
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{tag + " 1", "second 2"}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventsDuringRaise, UnsubscribingStopsOthersAtOnceAndSelfFromTheNextRaise) {
  Crowd<> x;
  x.e.Subscribe(&x.self, [c = &x] {
    c->e.Unsubscribe(&c->other);
    c->e.Unsubscribe(&c->self);
    c->SubscribeAdded();
    ++c->self.calls;
  });
  x.e.Subscribe(&x.other, [c = &x] { ++c->other.calls; });
  x.e.Raise();
  x.e.Raise();
  EXPECT_EQ(x.self.calls, 1);
  EXPECT_EQ(x.other.calls, 0) << "removed before its turn";
  EXPECT_EQ(x.added[0].calls, 1);
  EXPECT_EQ(x.e.Count(), 64u);
}

TEST(EventsDuringRaise, NestedRaiseSeesRemovalsAndDefersAdditions) {
  Crowd<int> x;
  x.e.Subscribe(&x.self, [c = &x](int depth) {
    c->log.push_back("self" + std::to_string(depth));
    if (depth > 0) return;
    c->e.Unsubscribe(&c->other);
    c->SubscribeAdded();
    c->e.Raise(depth + 1);  // the nested raise does not take in what is pending either
    ++c->self.calls;
  });
  x.e.Subscribe(&x.other, [c = &x](int depth) { c->log.push_back("other" + std::to_string(depth)); });
  x.e.Raise(0);
  EXPECT_EQ(x.log, (std::vector<std::string>{"self0", "self1"}));
  EXPECT_EQ(x.self.calls, 1);
  EXPECT_EQ(x.added[0].calls, 0);
  x.e.Raise(1);
  EXPECT_EQ(x.added[63].calls, 1);
  EXPECT_EQ(x.e.Count(), 65u);
}

TEST(EventsDuringRaise, RaisingAllocatesNothing) {
  Event<int> e;
  int sum = 0;
  int owners[8];
  for (int& o : owners) e.Subscribe(&o, [&sum](int v) { sum += v; });
  testing_support::AllocationCounter allocations;
  for (int i = 0; i < 100; ++i) e.Raise(1);
  if (testing_support::AllocationCounter::Available()) {
    EXPECT_EQ(allocations.Count(), 0u);
  }
  EXPECT_EQ(sum, 800);
}
