#pragma once
// How hard a computer rider rides: the type fixes its full speed.
namespace mc {

enum class AIType : int { easy = 0, normal = 1, hard = 2, veryhard = 3 };

}  // namespace mc
