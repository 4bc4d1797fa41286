#pragma once

namespace mc {

// Which way a wrecking ball turns (left, right) or moves (Up, Down).
enum class RotateDirection { left = 0, right = 1, Up = 2, Down = 3 };

}  // namespace mc
