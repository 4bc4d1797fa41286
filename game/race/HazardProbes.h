#pragma once
// The hazard probes of each world, in the order they were added: hazards add themselves while
// they are on the road, the autoplay rider reads the list.
#include <cstdint>
#include <vector>

#include "game/race/HazardProbe.h"

namespace eng {
class World;
}

namespace mc {

class HazardProbes {
 public:
  static const std::vector<HazardProbe*>& Of(const eng::World* world);
  static void Add(const eng::World* world, HazardProbe* probe);
  static void Remove(const eng::World* world, HazardProbe* probe);
};

}  // namespace mc
