#pragma once
// The random source behind every table draw (random rows, names, stages). The game binds the
// world's seeded source at start-up so a run is reproducible from its seed; until then a
// module-local source stands in, which keeps the tables usable on their own (tools, tests).
#include "engine/scene/Random.h"

namespace mc {

class ConfigRandom {
 public:
  static eng::Random& Get();
  // nullptr goes back to the module-local source.
  static void Bind(eng::Random* source);
  // Uniform index in [0, count); 0 when count <= 0, so callers must check the count first.
  static int Index(int count);
};

}  // namespace mc
