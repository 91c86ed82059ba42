#include "MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>

#include "BulletConvert.h"
#include "PhysicsMeshData.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
// Hulls grow by their margin; keep it small so that a hull matches its mesh.
constexpr float kHullMargin = 0.01f;
}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<PhysicsMesh> mesh) {
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}

void MeshCollider::SetConvex(bool value) {
    convex_ = value;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (convex_) return BuildHull(scale);
    if (!mesh_) {
        Debug::LogWarning("MeshCollider on \"{0}\" has no mesh: it collides with nothing", name());
        return nullptr;
    }
    std::shared_ptr<PhysicsMeshData> data = mesh_->BulletData();
    if (!data) {
        Debug::LogWarning("MeshCollider on \"{0}\": mesh \"{1}\" is unusable ({2}); it collides with nothing", name(),
                          mesh_->path, mesh_->Validate());
        return nullptr;
    }
    return std::make_unique<ScaledMeshShape>(std::move(data), physics_detail::ToBt(scale));
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildMovingShape(const Vector3& scale) const {
    return BuildHull(scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildHull(const Vector3& scale) const {
    if (!mesh_ || mesh_->vertices.size() < 4 || !mesh_->Validate().empty()) {
        Debug::LogWarning(
            "MeshCollider on \"{0}\" needs a valid mesh with at least 4 vertices for a convex hull; it "
            "collides with nothing",
            name());
        return nullptr;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& p : mesh_->vertices) hull->addPoint(physics_detail::ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return hull;
}

float MeshCollider::Volume(const Vector3& scale) const {
    if (!mesh_ || mesh_->vertices.empty()) return 0.0f;
    Vector3 lo(mesh_->vertices[0] * scale), hi = lo;
    for (const Vector3& p : mesh_->vertices) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    Vector3 d = hi - lo;  // the bounding box: close enough for spreading mass
    return d.x * d.y * d.z;
}

}  // namespace engine
