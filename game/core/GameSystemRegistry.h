#pragma once
// The game's systems in registry order. The system types live in the folders above core, so
// app/ lists them at start-up; every game manager created afterwards makes one instance of each,
// in this order.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "game/core/GameSystem.h"
#include "game/core/StageType.h"

namespace mc {

class GameManager;

// What the game manager does with one system beyond the lifecycle broadcast; each is optional.
template <class T>
struct GameSystemHooks {
  // Once every system of a new manager exists: for a system that asks the manager or another
  // system for something.
  std::function<void(T&, GameManager&)> connect{};
  // Right after this system's OnStart, when a game starts in a given mode.
  std::function<void(T&, StageType)> startedInMode{};
  // On focus loss and quit in the level "Main", before the save.
  std::function<void(T&)> leaving{};
  // On quit in the level "Main", before the leaving hooks and the save: for what must not be left
  // undone when the game ends (focus loss is not an end: the player may come back).
  std::function<void(T&)> quitting{};
};

class GameSystemRegistry {
 public:
  struct Entry {
    std::type_index type;
    std::function<std::unique_ptr<GameSystem>()> make;
    GameSystemHooks<GameSystem> hooks;
  };

  // Lists T last; a type listed already keeps its place and takes the new hooks.
  template <class T>
  static void Add(GameSystemHooks<T> hooks = {}) {
    Entry e{
        std::type_index(typeid(T)), [] { return std::unique_ptr<GameSystem>(std::make_unique<T>()); }, {}};
    if (hooks.connect)
      e.hooks.connect = [f = std::move(hooks.connect)](GameSystem& s, GameManager& gm) {
        f(static_cast<T&>(s), gm);
      };
    if (hooks.startedInMode)
      e.hooks.startedInMode = [f = std::move(hooks.startedInMode)](GameSystem& s, StageType t) {
        f(static_cast<T&>(s), t);
      };
    if (hooks.leaving)
      e.hooks.leaving = [f = std::move(hooks.leaving)](GameSystem& s) { f(static_cast<T&>(s)); };
    if (hooks.quitting)
      e.hooks.quitting = [f = std::move(hooks.quitting)](GameSystem& s) { f(static_cast<T&>(s)); };
    Put(std::move(e));
  }
  static void Clear();
  static const std::vector<Entry>& Entries();
  // The entry of `type`, or null when it is not listed.
  static const Entry* Find(std::type_index type);

 private:
  static void Put(Entry e);
  static std::vector<Entry>& List();
};

}  // namespace mc
