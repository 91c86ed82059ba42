#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

struct MeshBuilder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    /// A quad a-b-c-d given in any turning order; OrientToNormals fixes the winding later.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
    /// Writing shapes in whatever order is natural, then flipping each triangle whose face normal
    /// disagrees with its vertex normals, makes the clockwise-front rule hold by construction.
    void OrientToNormals() {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            Vector3 expected = normals[a] + normals[b] + normals[c];
            if (glm::dot(face, expected) < 0.0f) std::swap(indices[i + 1], indices[i + 2]);
        }
    }
    /// Drops triangles with no area (the pole rows of a sphere).
    void DropDegenerate() {
        std::vector<uint32_t> kept;
        kept.reserve(indices.size());
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            if (glm::dot(face, face) > 1e-14f) kept.insert(kept.end(), {a, b, c});
        }
        indices = std::move(kept);
    }
    std::unique_ptr<Mesh> Finish(const char* name) {
        DropDegenerate();
        OrientToNormals();
        auto mesh = std::make_unique<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

/// Rings of a surface of revolution about +Y. `profile(t)` gives (radius, y, normal radial part,
/// normal y part) for t in 0..1 from bottom to top.
template <typename Profile>
void AddRevolution(MeshBuilder& b, int segments, int rows, Profile profile, float vFrom, float vTo) {
    uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int r = 0; r <= rows; ++r) {
        float t = static_cast<float>(r) / static_cast<float>(rows);
        glm::vec4 p = profile(t);
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float angle = u * kTwoPi;
            float cx = std::sin(angle), cz = std::cos(angle);
            b.Add({p.x * cx, p.y, p.x * cz}, Normalize(Vector3(p.z * cx, p.w, p.z * cz)),
                  {u, vFrom + (vTo - vFrom) * t});
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            uint32_t i0 = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            b.AddQuad(i0, i0 + 1, i0 + stride + 1, i0 + stride);
        }
    }
}

void AddCap(MeshBuilder& b, int segments, float y, float radius, float normalY) {
    uint32_t centre = b.Add({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int s = 0; s <= segments; ++s) {
        float angle = static_cast<float>(s) / static_cast<float>(segments) * kTwoPi;
        float cx = std::sin(angle), cz = std::cos(angle);
        b.Add({radius * cx, y, radius * cz}, {0, normalY, 0}, {0.5f + 0.5f * cx, 0.5f + 0.5f * cz});
    }
    for (int s = 0; s < segments; ++s)
        b.indices.insert(b.indices.end(),
                         {centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1});
}

}  // namespace

std::unique_ptr<Mesh> MeshPrimitives::Cube() {
    MeshBuilder b;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes spanning the face, chosen so that (u, v) reads upright from outside.
        Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        Vector3 right = glm::cross(n, up);  // the viewer looks along -n
        Vector3 c = n * 0.5f;
        uint32_t i0 = b.Add(c - right * 0.5f - up * 0.5f, n, {0, 0});
        uint32_t i1 = b.Add(c + right * 0.5f - up * 0.5f, n, {1, 0});
        uint32_t i2 = b.Add(c + right * 0.5f + up * 0.5f, n, {1, 1});
        uint32_t i3 = b.Add(c - right * 0.5f + up * 0.5f, n, {0, 1});
        b.AddQuad(i0, i1, i2, i3);
    }
    return b.Finish("Cube");
}

std::unique_ptr<Mesh> MeshPrimitives::Sphere(int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    MeshBuilder b;
    AddRevolution(
        b, segments, rings,
        [](float t) {
            float phi = (t - 0.5f) * 3.14159265f;  // -90° .. 90° latitude
            return glm::vec4(0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
        },
        0.0f, 1.0f);
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> MeshPrimitives::Capsule(int segments, int hemisphereRings) {
    segments = std::max(3, segments);
    hemisphereRings = std::max(1, hemisphereRings);
    MeshBuilder b;
    auto hemisphere = [](float fromPhi, float toPhi, float yOffset) {
        return [=](float t) {
            float phi = fromPhi + (toPhi - fromPhi) * t;
            return glm::vec4(0.5f * std::cos(phi), yOffset + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
        };
    };
    const float halfPi = 1.57079632f;
    AddRevolution(b, segments, hemisphereRings, hemisphere(-halfPi, 0.0f, -0.5f), 0.0f, 0.25f);
    AddRevolution(
        b, segments, 1, [](float t) { return glm::vec4(0.5f, -0.5f + t, 1.0f, 0.0f); }, 0.25f, 0.75f);
    AddRevolution(b, segments, hemisphereRings, hemisphere(0.0f, halfPi, 0.5f), 0.75f, 1.0f);
    return b.Finish("Capsule");
}

std::unique_ptr<Mesh> MeshPrimitives::Cylinder(int segments) {
    segments = std::max(3, segments);
    MeshBuilder b;
    AddRevolution(
        b, segments, 1, [](float t) { return glm::vec4(0.5f, -1.0f + 2.0f * t, 1.0f, 0.0f); }, 0.0f, 1.0f);
    AddCap(b, segments, 1.0f, 0.5f, 1.0f);
    AddCap(b, segments, -1.0f, 0.5f, -1.0f);
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> MeshPrimitives::Plane(int divisions) {
    divisions = std::max(1, divisions);
    MeshBuilder b;
    const auto stride = static_cast<uint32_t>(divisions + 1);
    for (int z = 0; z <= divisions; ++z) {
        for (int x = 0; x <= divisions; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(divisions);
            float v = static_cast<float>(z) / static_cast<float>(divisions);
            b.Add({(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f}, {0, 1, 0}, {u, v});
        }
    }
    for (uint32_t z = 0; z < static_cast<uint32_t>(divisions); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(divisions); ++x) {
            uint32_t i0 = z * stride + x;
            b.AddQuad(i0, i0 + 1, i0 + stride + 1, i0 + stride);
        }
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> MeshPrimitives::Quad() {
    MeshBuilder b;
    const Vector3 n(0, 0, -1);
    uint32_t i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t i1 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t i3 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    b.AddQuad(i0, i1, i2, i3);
    return b.Finish("Quad");
}

}  // namespace engine
