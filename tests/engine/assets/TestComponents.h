#pragma once
// Small component types for the template and scene tests, registered by name once per program.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace testing_support {

struct TestBuddy : eng::Component {
  int power = 0;
  static void Reflect(eng::TypeBuilder<TestBuddy>& b) { b.Field("power", &TestBuddy::power); }
};

// Counts its lifecycle hooks across every instance so a test sees what woke and what died.
struct TestProbe : eng::Component {
  int count = 0;
  std::string label;
  eng::Ref<eng::Transform> target;
  eng::Ref<TestBuddy> buddy;
  static inline int created = 0;
  static inline int destroyed = 0;
  static void Reflect(eng::TypeBuilder<TestProbe>& b) {
    b.Field("count", &TestProbe::count)
        .Field("label", &TestProbe::label)
        .Field("target", &TestProbe::target)
        .Field("buddy", &TestProbe::buddy);
  }
  void OnCreate() override { ++created; }
  void OnDestroyed() override { ++destroyed; }
};

inline void RegisterTestComponents() {
  static const bool once = [] {
    eng::ComponentRegistry::Instance().Register<TestBuddy>("TestBuddy");
    eng::ComponentRegistry::Instance().Register<TestProbe>("TestProbe");
    return true;
  }();
  (void)once;
  TestProbe::created = 0;
  TestProbe::destroyed = 0;
}

}  // namespace testing_support
