/*
 * Translates mesh shapes and shadings between enum values and their names in content. Two constant
 * tables drive everything: the public lookups and the JSON field codecs are thin wrappers over
 * templates that take a table, so a new value needs its entry there.
 */
#include "engine/view/MeshShape.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace eng {
namespace {

// Names must be lower case, because SameName folds only the text it is given.
constexpr std::array<std::pair<const char*, MeshShape>, 6> kShapes{{{"box", MeshShape::Box},
                                                                   {"sphere", MeshShape::Sphere},
                                                                   {"cylinder", MeshShape::Cylinder},
                                                                   {"capsule", MeshShape::Capsule},
                                                                   {"plane", MeshShape::Plane},
                                                                   {"custom", MeshShape::Custom}}};
constexpr std::array<std::pair<const char*, Shading>, 3> kShadings{
    {{"unlit", Shading::Unlit}, {"flat", Shading::Flat}, {"lambert", Shading::Lambert}}};

bool SameName(std::string_view a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  // Both strings must end together, so "Box" matches "box" but "boxes" and "bo" do not.
  return i == a.size() && !b[i];
}

// The result points into a constant table, so it stays valid for the whole run; an unknown name
// gives null.
template <class E, std::size_t N>
const E* ByName(const std::array<std::pair<const char*, E>, N>& table, std::string_view name) {
  for (auto& [n, e] : table)
    if (SameName(name, n)) return &e;
  return nullptr;
}

template <class E, std::size_t N>
const char* NameOf(const std::array<std::pair<const char*, E>, N>& table, E e) {
  for (auto& [n, v] : table)
    if (v == e) return n;
  return "?";
}

// Accepts a name or an integer. On any reported error v keeps its previous value, so a bad field
// falls back to its default or earlier setting.
template <class E, std::size_t N>
void ReadNamed(const std::array<std::pair<const char*, E>, N>& table, const Json& j, E& v, LoadContext& ctx,
               const char* what) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (const E* e = ByName(table, s)) v = *e;
    else ctx.Error("unknown " + std::string(what) + " '" + s + "'");
    return;
  }
  if (j.is_number_integer()) {
    const int n = j.get<int>();
    // The number is cast straight to the enum without consulting the table, so the enum's values
    // must run from 0 to N - 1; with six shapes, 0 to 5 pass and 6 is an error.
    if (n >= 0 && n < static_cast<int>(N)) v = static_cast<E>(n);
    else ctx.Error(std::string(what) + " number " + std::to_string(n) + " is out of range");
    return;
  }
  ctx.Error(std::string("expected a ") + what + " name or number");
}

}  // namespace

const MeshShape* MeshShapeByName(std::string_view name) { return ByName(kShapes, name); }
const Shading* ShadingByName(std::string_view name) { return ByName(kShadings, name); }
const char* MeshShapeName(MeshShape s) { return NameOf(kShapes, s); }
const char* ShadingName(Shading s) { return NameOf(kShadings, s); }

void FieldCodec<MeshShape>::Read(const Json& j, MeshShape& v, LoadContext& ctx) {
  ReadNamed(kShapes, j, v, ctx, "shape");
}
void FieldCodec<Shading>::Read(const Json& j, Shading& v, LoadContext& ctx) {
  ReadNamed(kShadings, j, v, ctx, "shading");
}

}  // namespace eng
