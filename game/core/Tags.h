/*
 * Shared tag texts, so that code testing a collision does not repeat string literals. They are
 * plain character pointers, so compare their text, not their addresses.
 */
#pragma once
// Collision tags, compared case-sensitively with a collider object's tag.

namespace mc::Tags {

inline constexpr const char* Player = "Player";
// The constant's name and its text differ here, as they do for AutoMove and MoneySmall; the text
// is what an object's tag must match.
inline constexpr const char* Main_UI_TAG = "UIRoot";
inline constexpr const char* ObstacleTag = "Obstacle";
inline constexpr const char* BoxItem = "BoxItem";
inline constexpr const char* FinishTag = "Finish";
inline constexpr const char* Prepare = "Prepare";
inline constexpr const char* Switch = "Switch";
inline constexpr const char* Booster = "Booster";
inline constexpr const char* AutoMove = "FinishAutoMove";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* SavePoint = "SavePoint";
inline constexpr const char* GetBoxPoint = "GetBoxPoint";
inline constexpr const char* MoneySmall = "MoneyStack";
inline constexpr const char* MoneyBall = "MoneyBall";
// Differs from ObstacleTag only in its lower-case first letter, so an object tagged with one does
// not match the other.
inline constexpr const char* Obstacle = "obstacle";
inline constexpr const char* Animal = "Animal";
inline constexpr const char* Zone4Ball = "Zone4Ball";
inline constexpr const char* AnimalArea = "AnimalArea";
inline constexpr const char* NpcChara = "NpcChara";
inline constexpr const char* Zone4Plank = "Zone4Plank";

}  // namespace mc::Tags
