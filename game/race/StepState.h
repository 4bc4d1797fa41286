#pragma once

namespace mc {

// Step progress of a race, raised with an integer: the delivery grade for DeliverBox, 1 (won) or
// 0 (lost) for Finish.
enum class StepState : int { GetedBox = 0, DeliverBox = 1, Finish = 2, UpGrade = 3 };

}  // namespace mc
