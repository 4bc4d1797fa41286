// Named messages and the generic event type.
#include <gtest/gtest.h>

#include <any>

#include "engine/scene/Event.h"
#include "engine/scene/World.h"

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
