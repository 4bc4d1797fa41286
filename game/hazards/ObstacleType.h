#pragma once

namespace mc {

// How a wrecking ball moves: spins round, swings, rises once, or turns back and forth.
enum class ObstacleType { Rotate = 0, Pendulum = 1, UpDown = 2, PingPong = 3 };

}  // namespace mc
