#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/render/MeshPrimitives.h"

using namespace engine;

namespace {

struct Shape {
    const char* name;
    std::function<std::unique_ptr<Mesh>()> make;
    Vector3 size;  // expected bounding-box size
    bool closed;   // every edge shared by two faces (a solid)
};

const Shape kShapes[] = {
    {"Cube", [] { return MeshPrimitives::Cube(); }, {1, 1, 1}, true},
    {"Sphere", [] { return MeshPrimitives::Sphere(); }, {1, 1, 1}, true},
    {"Capsule", [] { return MeshPrimitives::Capsule(); }, {1, 2, 1}, true},
    {"Cylinder", [] { return MeshPrimitives::Cylinder(); }, {1, 2, 1}, true},
    {"Plane", [] { return MeshPrimitives::Plane(); }, {10, 0, 10}, false},
    {"Quad", [] { return MeshPrimitives::Quad(); }, {1, 1, 0}, false},
};

using PointKey = std::tuple<long, long, long>;
PointKey Key(const Vector3& v) { return {std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4)}; }

class MeshPrimitivesTest : public ::testing::TestWithParam<Shape> {};

}  // namespace

TEST_P(MeshPrimitivesTest, CentredWithTheEditorSizes) {
    auto mesh = GetParam().make();
    ASSERT_TRUE(mesh->IsValid());
    Vector3 size = mesh->boundsMax() - mesh->boundsMin();
    Vector3 centre = (mesh->boundsMax() + mesh->boundsMin()) * 0.5f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(size[i], GetParam().size[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(centre[i], 0.0f, 1e-4f) << "axis " << i;
    }
}

TEST_P(MeshPrimitivesTest, UnitNormalsPointOutAndFrontsWindClockwise) {
    auto mesh = GetParam().make();
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    ASSERT_EQ(n.size(), v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(glm::length(n[i]), 1.0f, 1e-4f);
        // Convex shapes centred on the origin: outward means away from the centre.
        if (GetParam().closed) {
            EXPECT_GT(glm::dot(n[i], v[i]), 0.0f) << "vertex " << i;
        }
    }
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        EXPECT_GT(glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0.0f) << "triangle " << i / 3;
    }
}

class SolidShapeTest : public MeshPrimitivesTest {};

TEST_P(SolidShapeTest, ClosedWithConsistentWinding) {
    auto mesh = GetParam().make();
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    // Seams duplicate vertices, so edges are compared by position. Each directed edge must appear
    // exactly once and its reverse exactly once: no holes, no flipped triangle.
    std::map<std::pair<PointKey, PointKey>, int> directed;
    for (size_t i = 0; i < t.size(); i += 3)
        for (int e = 0; e < 3; ++e)
            ++directed[{Key(v[t[i + static_cast<size_t>(e)]]), Key(v[t[i + static_cast<size_t>((e + 1) % 3)]])}];
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1);
        auto reverse = directed.find({edge.second, edge.first});
        ASSERT_NE(reverse, directed.end()) << "open edge";
        EXPECT_EQ(reverse->second, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshPrimitivesTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Solids, SolidShapeTest, ::testing::ValuesIn(kShapes, kShapes + 4),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshPrimitives, QuadFacesACameraLookingAlongPlusZ) {
    auto quad = MeshPrimitives::Quad();
    for (const auto& n : quad->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
}

TEST(MeshPrimitives, DegenerateCountsAreRaisedToTheMinimum) {
    auto sphere = MeshPrimitives::Sphere(0, 0);
    EXPECT_TRUE(sphere->IsValid());
    EXPECT_GT(sphere->triangleCount(), 0);
}

TEST(Mesh, InvalidIndicesAreDetected) {
    Mesh mesh("bad");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 3});
    EXPECT_FALSE(mesh.IsValid());
    mesh.SetTriangles({0, 1});
    EXPECT_FALSE(mesh.IsValid());
    mesh.SetTriangles({0, 2, 1});
    EXPECT_TRUE(mesh.IsValid());
    mesh.SetUV({{0, 0}});
    EXPECT_FALSE(mesh.IsValid());
}
