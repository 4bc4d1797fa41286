#pragma once
// One rider lane: its route, its spawn point, who rides it and where that rider finished. The
// stage, the rider on the lane and the contest ranking share one record (hold it by shared_ptr);
// `points` is the very list the stage keeps for the lane.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"

namespace mc {

class CharaPointRegister {
 public:
  CharaPointRegister(std::int32_t id_, bool registered)
      : id(id_), points(std::make_shared<std::vector<eng::Vec3>>()), register_(registered) {}

  std::int32_t id = 0;
  std::shared_ptr<std::vector<eng::Vec3>> points;
  eng::Vec3 spawnPoint{0.f};
  bool register_ = false;  // `register` is a C++ keyword
  std::string name;
  eng::Ref<eng::Object> flagIcon;
  std::int32_t rank = 0;
  bool isPlayer = false;
};

}  // namespace mc
