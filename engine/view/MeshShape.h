#pragma once
// The shapes a MeshRenderer draws. In JSON a shape (and a shading) is written by name
// ("box", "sphere", ...) or by its number.
#include <cstdint>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"

namespace eng {

enum class MeshShape : std::uint8_t { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Plane = 4, Custom = 5 };

// Null when the name is unknown. Case-insensitive.
const MeshShape* MeshShapeByName(std::string_view name);
const Shading* ShadingByName(std::string_view name);
const char* MeshShapeName(MeshShape s);
const char* ShadingName(Shading s);

template <>
struct FieldCodec<MeshShape> {
  static void Read(const Json& j, MeshShape& v, LoadContext& ctx);
  static Json Write(const MeshShape& v) { return MeshShapeName(v); }
  static void Copy(const MeshShape& s, MeshShape& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Shading> {
  static void Read(const Json& j, Shading& v, LoadContext& ctx);
  static Json Write(const Shading& v) { return ShadingName(v); }
  static void Copy(const Shading& s, Shading& d, const CloneMap&) { d = s; }
};

}  // namespace eng
