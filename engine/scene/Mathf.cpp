/*
 * Computes interpolation, angle and rotation formulas as plain functions without shared state; the
 * only thing carried between calls is the velocity the caller hands to SmoothDamp. Repeat is the
 * base of the ping-pong and angle functions, and the vector and quaternion parts build on the
 * scalar ones and on each other. Angles are degrees at the interface and radians inside.
 * Degenerate input such as a zero-length vector mostly gets a fixed answer instead of a division
 * by zero.
 */
#include "engine/scene/Mathf.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace Mathf {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: a = 10, b = 0, v = 2.5 gives 0.75. An empty range gives 0.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
float Repeat(float t, float length) {
  if (length <= 0.f) return 0.f;
  // Floor, unlike a truncating remainder, keeps negative input in range: -30 with length 360 gives
  // 330. The clamp absorbs rounding at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  // With length 3, t = 4 stays 4 in the doubled period of 6 and gives 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}
float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself ends the motion exactly, without overshoot. A negative maxDelta moves
  // away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 350 to 10, Repeat(-340) gives 20; from 10 to 350 it gives 340, which becomes -20.
  if (d > 180.f) d -= 360.f;
  return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
bool Approximately(float a, float b) {
  // The tolerance is relative, about 0.001 at 1000; the tiny floor lets two zeros pass the strict
  // comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}
// Critically damped spring (the game engine classic): smooth follow without overshoot.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // A rational approximation of e^-x. From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5, x
  // is 1 and this is about 0.368, so the output is about 2.63 and the velocity about 7.37.
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((target - current > 0.f) == (output > target)) {
    output = target;
    velocity = deltaTime > 0.f ? (output - target) / deltaTime : 0.f;
  }
  return output;
}
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves go to the even neighbour
// Rounds down for negatives too: -0.5 gives -1, where a plain cast would give 0.
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace Mathf

namespace Vector3 {
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  // The zero test matters when maxDelta is negative, as d / len would then divide by zero.
  if (len <= maxDelta || len == 0.f) return target;
  return current + d / len * maxDelta;
}
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float Angle(const Vec3& a, const Vec3& b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  return std::acos(Mathf::Clamp(glm::dot(a, b) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}
Vec3 Normalized(const Vec3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0.f);
}
Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  const float len = glm::length(v);
  return len > maxLength && len > 0.f ? v / len * maxLength : v;
}
// Turns the direction and blends the length separately: halfway from (2, 0, 0) to (0, 4, 0) is a
// vector of length 3 at 45 degrees. Near-zero vectors have no usable direction and fall back to
// Lerp.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
  t = Mathf::Clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  const Quat r = Quaternion::SlerpUnclamped(Quaternion::identity, Quaternion::FromToRotation(a, b), t);
  return r * (a / la) * Mathf::LerpUnclamped(la, lb, t);
}
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
  Vec3 out;
  // Each axis is damped on its own, with its own component of velocity.
  for (int i = 0; i < 3; ++i) out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime);
  return out;
}
}  // namespace Vector3

namespace Quaternion {
Quat AngleAxis(float degrees, const Vec3& axis) {
  // Most axes come in unit length (up, right, a transform's axes): no square root for those.
  const float len2 = glm::dot(axis, axis);
  const Vec3 unit = std::fabs(len2 - 1.f) < 1e-6f ? axis : Vector3::Normalized(axis);
  return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}
Quat Euler(float x, float y, float z) {
  // Ry * Rx * Rz multiplied out: animation poses ask this for every rotation track each frame.
  const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
  const float cx = std::cos(hx), sx = std::sin(hx);
  const float cy = std::cos(hy), sy = std::sin(hy);
  const float cz = std::cos(hz), sz = std::sin(hz);
  return Quat(cy * cx * cz + sy * sx * sz,   // w
              cy * sx * cz + sy * cx * sz,   // x
              sy * cx * cz - cy * sx * sz,   // y
              cy * cx * sz - sy * sx * cz);  // z
}
Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }

Vec3 EulerAngles(const Quat& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major, so R(row, col) = m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // For this order the matrix element at row 1, column 2 is -sin(x); the clamp keeps asin from
  // returning NaN.
  const float sx = Mathf::Clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    // Near x = ±90 only a combination of y and z can be recovered: (90, 30, 10) comes back as (90,
    // 20, 0), the same rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = std::fmod(d, 360.f);
    if (d < 0.f) d += 360.f;
    // A tiny negative angle would otherwise read as almost 360 instead of 0.
    if (d >= 359.9999f) d = 0.f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = Vector3::Normalized(forward);
  // The normalized vector has length 0 or 1, so this catches a forward too short to give a
  // direction.
  if (glm::length(f) < 0.5f) return identity;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) return FromToRotation(Vector3::forward, f);  // up parallel to forward
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  // The columns are the images of the x, y and z axes.
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}
float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign is dropped. The dot is the cosine of half the
  // angle; differences below about 0.16 degrees count as 0.
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = Mathf::Clamp01(t);
  // Flipping the sign keeps the rotation but makes the blend take the shorter way round.
  const Quat bb = glm::dot(a, b) < 0.f ? -b : b;
  return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Avoids dividing by zero below and snaps the last fraction of a degree. Otherwise, 90 degrees
  // apart with a limit of 30 gives t = 1/3.
  if (angle == 0.f) return to;
  return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}
Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = Vector3::Normalized(from), b = Vector3::Normalized(to);
  const float d = glm::dot(a, b);
  if (d >= 1.f - 1e-6f) return identity;
  // Opposite directions have a zero cross product, so a perpendicular axis is chosen for the half
  // turn; up steps in when a lies along x.
  if (d <= -1.f + 1e-6f) {
    Vec3 axis = glm::cross(Vector3::right, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vector3::up, a);
    return glm::angleAxis(Mathf::PI, glm::normalize(axis));
  }
  const Vec3 c = glm::cross(a, b);
  // 1 + cos and sin of the angle normalize to the cosine and sine of its half: at 90 degrees, (1,
  // 1) becomes (0.707, 0.707).
  return glm::normalize(Quat(1.f + d, c.x, c.y, c.z));
}
Quat Inverse(const Quat& q) { return glm::inverse(q); }
}  // namespace Quaternion

}  // namespace eng
