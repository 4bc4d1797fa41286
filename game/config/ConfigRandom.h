#pragma once
// The random source behind every table draw (random rows, names, stages): the running world's
// seeded source, so a run is reproducible from its seed. Outside a world (tools) a module-local
// source stands in; tests bind their own.
#include "engine/scene/Random.h"

namespace mc {

class ConfigRandom {
 public:
  static eng::Random& Get();
  // Overrides the world's source; nullptr goes back to it.
  static void Bind(eng::Random* source);
  // Uniform index in [0, count); 0 when count <= 0, so callers must check the count first.
  static int Index(int count);
};

}  // namespace mc
