// Generated primitives: sizes, counts, unit normals and clockwise-from-outside winding, which the
// GL renderer's back-face culling depends on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/MeshFactory.h"
#include "tests/support/LogCapture.h"

namespace {

// Checks generated meshes for triangle count, size, normals and winding. One parameterised test
// runs for each Shape listed at the instantiation, calls its make function and compares the result
// with the expected numbers. Separate tests cover a capsule that is too short and the indices and
// normals handed to Custom. A new shape needs just another entry, provided it is convex and
// centred on the origin, as the checks assume.
struct Shape {
  // Also the suffix of the test's name, so it must be unique and hold only characters that
  // GoogleTest allows there.
  std::string name;
  std::function<eng::Mesh()> make;
  std::size_t triangles;
  glm::vec3 size;
};

// GoogleTest finds this function by overload when it prints a parameter; without it a failure
// would show raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class PrimitiveTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveTest, HasExpectedCountsBoundsAndOutwardUnitNormals) {
  const Shape& s = GetParam();
  const eng::Mesh m = s.make();
  EXPECT_EQ(m.TriangleCount(), s.triangles);
  EXPECT_EQ(m.indices.size() % 3, 0u);
  const eng::Bounds b = m.ComputeBounds();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.Size()[k], s.size[k], 1e-4f) << "axis " << k;
    EXPECT_NEAR(b.Center()[k], 0, 1e-4f) << "axis " << k;
  }
  for (const auto& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const auto& a = m.vertices[m.indices[i]];
    const auto& bb = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    const glm::vec3 face = glm::cross(bb.position - a.position, c.position - a.position);
    // A zero cross product means that the corners coincide or lie on one line, and the winding
    // checks below would say nothing.
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
    // Clockwise from outside: the face normal agrees with the vertex normals and points away
    // from the centre (all shapes here are convex).
    ASSERT_GT(glm::dot(face, a.normal + bb.normal + c.normal), 0.0f) << "triangle " << i / 3;
    const glm::vec3 centroid = (a.position + bb.position + c.position) / 3.0f;
    // Zero has to be allowed: the plane passes through the origin, so its centroids are at right
    // angles to the face normal.
    ASSERT_GE(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3;
  }
}

// The sphere's 8 bands of 12 segments lose one triangle per segment at each pole: 12 x 8 x 2 - 24
// = 168. The cylinder has 2 side and 2 cap triangles per segment, 48. The capsule has 9 bands, 216
// - 24 = 192, and the plane 4 x 4 cells of 2, 32.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(Shape{"Box", [] { return eng::MeshFactory::Box({2, 3, 4}); }, 12, {2, 3, 4}},
                      Shape{"Sphere", [] { return eng::MeshFactory::Sphere(0.5f, 12, 8); }, 12 * 7 * 2, {1, 1, 1}},
                      Shape{"Cylinder", [] { return eng::MeshFactory::Cylinder(0.5f, 2, 12); }, 12 * 4, {1, 2, 1}},
                      Shape{"Capsule", [] { return eng::MeshFactory::Capsule(0.5f, 3, 12, 4); },
                            12 * (2 * 4 + 1) * 2 - 2 * 12, {1, 3, 1}},
                      Shape{"Plane", [] { return eng::MeshFactory::Plane({10, 20}, 4); }, 32, {10, 0, 20}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshFactoryTest, CapsuleShorterThanItsCapsIsASphere) {
  // The height includes both caps, which alone need 2 x 0.5 = 1.0, so the 0.2 asked for cannot
  // shrink the shape below that.
  const eng::Bounds b = eng::MeshFactory::Capsule(0.5f, 0.2f).ComputeBounds();
  EXPECT_NEAR(b.Size().y, 1.0f, 1e-4f);
}

TEST(MeshFactoryTest, CustomMeshComputesNormalsAndDropsBadTriangles) {
  testing_support::LogCapture log;
  // A square in x-z, clockwise seen from above, plus one triangle pointing past the vertices.
  const eng::Mesh m = eng::MeshFactory::Custom({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3, 0, 1, 9});
  EXPECT_EQ(m.TriangleCount(), 2u);
  // No normals were given, so they come from the triangles: (0,0,1) x (1,0,1) = (0,1,0), straight
  // up.
  for (const auto& v : m.vertices) EXPECT_NEAR(glm::distance(v.normal, glm::vec3(0, 1, 0)), 0, 1e-5f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Custom mesh: 1 triangle(s) with indices out of range and 0 stray index(es) dropped"));
}

TEST(MeshFactoryTest, CustomMeshKeepsGivenNormalsNormalised) {
  const eng::Mesh m = eng::MeshFactory::Custom({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2},
                                               {{0, 0, -3}, {0, 0, -3}, {0, 0, -3}}, {{0, 0}, {0, 1}, {1, 0}});
  // The given length of 3 is scaled to 1 and the direction kept.
  EXPECT_EQ(m.vertices[1].normal, glm::vec3(0, 0, -1));
  EXPECT_EQ(m.vertices[2].uv, glm::vec2(1, 0));
}

}  // namespace
