#pragma once

namespace mc {

// The game clock a timer event runs on.
enum class TimeType { Unscaled = 0, Scaled = 1 };

}  // namespace mc
