#pragma once
// Singleton components. Instance finds the live component of type T in the loaded scenes or
// creates an object carrying one; once a T has been destroyed (or the application quits) the
// accessor answers null for the rest of the run. A run is one engine world, so tests that make
// a fresh world start with fresh singletons.
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/core/TypeName.h"

namespace mc {

template <class T, bool Persist>
class ASingletonBase : public eng::Component {
 public:
  static T* Instance() {
    Statics& s = S();
    if (s.applicationIsQuitting) {
      s._instance = nullptr;
      return nullptr;
    }
    std::lock_guard lock(s._lock);
    if (!s._instance) {
      eng::World* w = eng::World::Current();
      if (!w) return nullptr;
      // Inactive ones count: in a scene being woken, a manager placed later is not awake yet.
      if (T* found = w->FindObjectOfType<T>(true)) {
        s._instance = found;
      } else {
        eng::SceneObject* o = w->CreateObject(TypeName<T>());
        T* made = o->AddComponent<T>();
        if (!s._instance) s._instance = made;  // created inactive: still the instance
      }
    }
    return s._instance.get();
  }
  static T* RawInstance() { return S()._instance.get(); }
  static bool ApplicationIsQuit() { return S().applicationIsQuitting; }

  void OnCreate() override {
    S()._instance = static_cast<T*>(this);
    if constexpr (Persist) {
      if (!transform()->parent()) world()->DontDestroyOnLoad(gameObject());
    }
  }
  void OnDestroyed() override { S().applicationIsQuitting = true; }
  void OnQuit() override { S().applicationIsQuitting = true; }

 private:
  struct Statics {
    eng::Ref<T> _instance;
    std::mutex _lock;
    bool applicationIsQuitting = false;
    std::uint64_t run = 0;
  };
  static Statics& S() {
    static Statics s;
    eng::World* w = eng::World::Current();
    const std::uint64_t run = w ? w->Id() : 0;
    if (s.run != run) {
      s.run = run;
      s._instance = nullptr;
      s.applicationIsQuitting = false;
    }
    return s;
  }
};

// Survives level loads when it sits at the root of its scene.
template <class T>
using ASingleton = ASingletonBase<T, true>;
// Registers itself and nothing else.
template <class T>
using ASingletonOnly = ASingletonBase<T, false>;

}  // namespace mc
