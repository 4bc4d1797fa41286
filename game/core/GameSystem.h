#pragma once
// A non-visual game system owned by the game manager. The manager broadcasts these lifecycle
// operations to every registered system in registry order; all are empty by default.
#include <cstdint>

namespace mc {

class GameSystem {
 public:
  virtual ~GameSystem() = default;
  virtual void Init() {}
  virtual void OnLogin(bool init_) { (void)init_; }
  virtual void OnStart() {}
  virtual void OnLogout() {}
  virtual void UnInit() {}
  virtual void Save(std::int64_t CurTimestamp_) { (void)CurTimestamp_; }
  virtual void OnDestroy() {}
};

}  // namespace mc
