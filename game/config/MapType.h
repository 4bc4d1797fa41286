#pragma once
// Map zones. `none` marks catalogue entries that belong to no zone (contest stages).

namespace mc {

enum class MapType { none = 0, Zone1 = 1, Zone2 = 2, Zone3 = 3, Zone4 = 4, Zone5 = 5 };

}  // namespace mc
