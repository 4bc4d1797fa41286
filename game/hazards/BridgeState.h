#pragma once

namespace mc {

// A lifting bridge is safe while it lies down and green, dangerous from the moment it starts to
// rise until it is down again.
enum class BridgeState { isSafe = 0, isDanger = 1 };

}  // namespace mc
