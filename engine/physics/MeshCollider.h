#pragma once
// A collider made of a triangle mesh.

#include <memory>

#include "Collider.h"
#include "PhysicsMesh.h"

namespace engine {

/// Static geometry uses the exact triangles (rays hit front faces only, contacts are two-sided).
/// On a rigid body (kinematic or dynamic) the mesh's convex hull is used, since moving triangle
/// soups are neither stable nor cheap; `convex` forces the hull for static geometry too.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<PhysicsMesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<PhysicsMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool value);

    static void Describe(Fields<MeshCollider>& f) {
        Collider::Describe(f);
        f.Field("sharedMesh", &MeshCollider::mesh_, "mesh");
        f.Field("convex", &MeshCollider::convex_);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    std::unique_ptr<btCollisionShape> BuildMovingShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
    bool IsStaticOnlyShape() const override { return !convex_; }

private:
    std::unique_ptr<btCollisionShape> BuildHull(const Vector3& scale) const;

    std::shared_ptr<PhysicsMesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
