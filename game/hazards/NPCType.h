#pragma once

namespace mc {

// What a pedestrian does on the stage: walks across, carries glass, or drives a car.
enum class NPCType { wallk = 0, galss = 1, driver = 2 };

}  // namespace mc
