#pragma once
// The three kinds of stage in the catalogue.

namespace mc {

enum class StageType { Normal = 0, Contest = 1, Bonus = 2 };

}  // namespace mc
