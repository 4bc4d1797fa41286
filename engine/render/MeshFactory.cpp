/*
 * Builds meshes by placing vertices with their normals first and then joining them by index. Round
 * shapes come from a profile of rows swept around y, with flat discs closing the cylinder, while
 * boxes and planes are laid out as quads. Generated triangles all pass through one helper that
 * settles winding from the vertex normals, so the shape code need not track corner order. Meshes
 * from outside keep their own winding and have their indices checked instead.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Log.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// Emits the triangles of a quad grid; each triangle is turned to wind clockwise from the side its
// vertex normals face, and zero-area ones (at sphere poles) are left out.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // The three vertices must already be in the mesh with their normals set, since both the area
  // test and the winding test read them.
  const auto& pa = m.vertices[a].position;
  const glm::vec3 n = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  // This is the squared length of the cross product, so the cut is at a length of 1e-7, or an area
  // of 5e-8.
  if (glm::dot(n, n) < 1e-14f) return;
  const glm::vec3 outward = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners go around the perimeter, in either direction; the quad is split along a-c. At a sphere's
// pole two neighbouring corners coincide, so one half is dropped and the other closes the cap.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(m, a, b, c);
  AddTriangle(m, a, c, d);
}

// A surface of revolution around y from a profile of (radius, y, normal) rows.
struct ProfileRow {
  float radius;
  float y;
  glm::vec2 normal;  // (outward in the x-z plane, up)
  float v;
};

// Appends to whatever the mesh already holds, hence base. Rows are joined in the order given, and
// segments must be at least 1 because it divides.
void Revolve(Mesh& m, const std::vector<ProfileRow>& rows, int segments) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const auto& r : rows) {
    // One column more than segments: the last repeats the first's position but has u = 1 instead
    // of 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      // The sweep starts at +z and turns towards +x: with 4 segments, s = 1 gives phi = pi/2 and
      // the point (radius, y, 0).
      const float cx = std::sin(phi), cz = std::cos(phi);
      MeshVertex v;
      v.position = {r.radius * cx, r.y, r.radius * cz};
      v.normal = glm::normalize(glm::vec3(r.normal.x * cx, r.normal.y, r.normal.x * cz));
      v.uv = {static_cast<float>(s) / static_cast<float>(segments), r.v};
      m.vertices.push_back(v);
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < rows.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // With 24 segments stride is 25, so r = 2, s = 3 gives base + 53 and the quad 53, 54, 79, 78
      // past base.
      const std::uint32_t i0 = base + r * stride + s;
      AddQuad(m, i0, i0 + 1, i0 + stride + 1, i0 + stride);
    }
  }
}

// Facing is 1 or -1 and becomes the normal's y, which in turn decides the winding. The rim has its
// own vertices, so a cylinder's edge stays sharp instead of sharing the side's normals.
void AddDisc(Mesh& m, float radius, float y, float facing, int segments) {
  const auto center = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({{radius * std::sin(phi), y, radius * std::cos(phi)},
                          {0, facing, 0},
                          {0.5f + 0.5f * std::sin(phi), 0.5f + 0.5f * std::cos(phi)}});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    // The fan needs no wraparound: the rim's first point is repeated at the end, and the last
    // triangle uses it.
    AddTriangle(m, center, center + 1 + s, center + 2 + s);
  }
}

}  // namespace

Mesh MeshFactory::Box(glm::vec3 size) {
  Mesh m;
  const glm::vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes; four vertices so edges stay sharp (flat look).
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      MeshVertex v;
      // Scaling by h per axis fits the unit cube to the size: for size (2, 4, 6), the first corner
      // of the +x face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
      v.position = (f[0] + f[1] * c.x + f[2] * c.y) * h;
      v.normal = f[0];
      v.uv = (c + 1.0f) * 0.5f;
      m.vertices.push_back(v);
    }
    // Opposite faces share the same in-plane axes and so would wind oppositely; the normals set
    // above sort that out.
    AddQuad(m, base, base + 1, base + 2, base + 3);
  }
  return m;
}

Mesh MeshFactory::Sphere(float radius, int segments, int rings) {
  // Fewer than 3 segments or 2 rings would enclose no volume, and zero would divide by zero.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfileRow> rows;
  for (int r = 0; r <= rings; ++r) {
    // Theta runs from the top pole to the bottom one, so v falls from 1 to 0.
    const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
    const float s = std::sin(theta), c = std::cos(theta);
    rows.push_back({radius * s, radius * c, {s, c}, 1.0f - static_cast<float>(r) / static_cast<float>(rings)});
  }
  Mesh m;
  Revolve(m, rows, segments);
  return m;
}

Mesh MeshFactory::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Mesh m;
  Revolve(m, {{radius, h, {1, 0}, 1}, {radius, -h, {1, 0}, 0}}, segments);
  AddDisc(m, radius, h, 1, segments);
  AddDisc(m, radius, -h, -1, segments);
  return m;
}

Mesh MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  // Radius 0.5 and height 2 give 0.5; a height below 2 * radius gives 0, which leaves a sphere.
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
  std::vector<ProfileRow> rows;
  const float total = 2 * (half + radius);
  auto addRow = [&](float theta, float centerY) {
    const float s = std::sin(theta), c = std::cos(theta);
    const float y = centerY + radius * c;
    // V follows height rather than ring number, so the texture is not squeezed into the caps. The
    // check covers radius and height both being zero.
    rows.push_back({radius * s, y, {s, c}, total > 0 ? (y + half + radius) / total : 0});
  };
  for (int r = 0; r <= capRings; ++r) addRow(0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings), half);
  // Theta pi/2 is emitted again, now at the lower centre; the quads between the two equators form
  // the straight side. When half is 0 they have no area and are dropped.
  for (int r = 0; r <= capRings; ++r) {
    addRow(0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings), -half);
  }
  Mesh m;
  Revolve(m, rows, segments);
  return m;
}

Mesh MeshFactory::Plane(glm::vec2 size, int divisions) {
  divisions = std::max(divisions, 1);
  Mesh m;
  // Vertices per side, one more than cells: 2 divisions give 9 vertices and 4 quads.
  const int n = divisions + 1;
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      const glm::vec2 t{static_cast<float>(x) / static_cast<float>(divisions),
                        static_cast<float>(z) / static_cast<float>(divisions)};
      m.vertices.push_back({{(t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y}, {0, 1, 0}, t});
    }
  }
  for (int z = 0; z < divisions; ++z) {
    for (int x = 0; x < divisions; ++x) {
      const auto i0 = static_cast<std::uint32_t>(z * n + x);
      AddQuad(m, i0, i0 + 1, i0 + static_cast<std::uint32_t>(n) + 1, i0 + static_cast<std::uint32_t>(n));
    }
  }
  return m;
}

Mesh MeshFactory::Custom(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                         const std::vector<glm::vec3>& normals, const std::vector<glm::vec2>& uvs) {
  Mesh m;
  m.vertices.resize(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    m.vertices[i].position = positions[i];
    if (uvs.size() == positions.size()) m.vertices[i].uv = uvs[i];
  }
  std::size_t dropped = 0;
  // A triangle with one bad index goes as a whole, and the loop bound ignores an incomplete last
  // one: 7 indices give two triangles and one stray.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() || indices[i + 2] >= positions.size()) {
      ++dropped;
      continue;
    }
    m.indices.insert(m.indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  if (dropped > 0 || indices.size() % 3 != 0) {
    Log::Error("Custom mesh: " + std::to_string(dropped) + " triangle(s) with indices out of range and " +
               std::to_string(indices.size() % 3) + " stray index(es) dropped");
  }
  if (normals.size() == positions.size()) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const float len = glm::length(normals[i]);
      m.vertices[i].normal = len > 1e-12f ? normals[i] / len : glm::vec3(0, 1, 0);
    }
  } else {
    // Must follow the index filtering, because it looks up vertices without range checks.
    m.RecalculateNormals();
  }
  return m;
}

}  // namespace eng
