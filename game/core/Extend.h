#pragma once
#include <string>
#include <vector>

#include "game/core/AsyncPrefabs.h"

namespace mc {

class Extend {
 public:
  // The first entry named name_, or Global::DefaultAsyncPrefabs() (empty name) when none is.
  static const AsyncPrefabs& Find(const std::vector<AsyncPrefabs>& list_, const std::string& name_);
  static bool Between(int value_, int min_, int max_) { return min_ <= value_ && value_ <= max_; }
  static void Clear(std::string& sb) { sb.clear(); }
};

}  // namespace mc
