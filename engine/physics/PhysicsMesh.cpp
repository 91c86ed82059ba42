#include "PhysicsMesh.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <cmath>

#include "PhysicsMeshData.h"

namespace engine {

std::shared_ptr<PhysicsMesh> PhysicsMesh::FromTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    return mesh;
}

std::shared_ptr<PhysicsMesh> PhysicsMesh::Box(const Vector3& size, const Vector3& center) {
    Vector3 h = glm::abs(size) * 0.5f;
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back(center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Two triangles per face; each is turned so that its front (clockwise) side faces outwards.
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<int> idx;
    for (const auto& q : quads) {
        for (int t = 0; t < 2; ++t) {
            int a = q[0], b = q[t + 1], c = q[t + 2];
            Vector3 n = Cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                              v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]);
            Vector3 outwards =
                (v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)] + v[static_cast<size_t>(c)]) / 3.0f - center;
            if (Dot(n, outwards) < 0) std::swap(b, c);
            idx.insert(idx.end(), {a, b, c});
        }
    }
    return FromTriangles(std::move(v), std::move(idx));
}

std::string PhysicsMesh::Validate() const {
    if (indices.empty()) return "it has no triangles";
    if (indices.size() % 3 != 0) return "its index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = vertices[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return "vertex " + std::to_string(i) + " is not a finite number";
    }
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
            return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) + ") is outside the " +
                   std::to_string(vertices.size()) + " vertices";
    return {};
}

void PhysicsMesh::MarkModified() {
    data_.reset();
    ++version_;
}

std::shared_ptr<PhysicsMeshData> PhysicsMesh::BulletData() {
    if (data_) return data_;
    if (!Validate().empty()) return nullptr;
    auto data = std::make_shared<PhysicsMeshData>();
    data->vertices.reserve(vertices.size() * 3);
    for (const Vector3& p : vertices) data->vertices.insert(data->vertices.end(), {p.x, p.y, p.z});
    data->indices = indices;
    data->mesh = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount(), data->indices.data(), static_cast<int>(3 * sizeof(int)), static_cast<int>(vertices.size()),
        data->vertices.data(), static_cast<int>(3 * sizeof(float)));
    data->shape = std::make_unique<btBvhTriangleMeshShape>(data->mesh.get(), true, true);
    // Internal-edge data keeps bodies sliding over shared triangle edges from catching on them.
    data->edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(data->shape.get(), data->edges.get());
    data_ = std::move(data);
    return data_;
}

PhysicsMeshData::~PhysicsMeshData() = default;

}  // namespace engine
