#pragma once
// Triangle-list input for mesh colliders: vertices and triangle indices, from code or a data asset.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

/// Bullet's view of a mesh (index arrays, tree, internal-edge data); internal to engine/physics.
struct PhysicsMeshData;

/// Triangles in local coordinates; a triangle's front face is the side from which its corners run
/// clockwise (left-handed coordinates), which is the side rays hit. Registered as data asset
/// "PhysicsMesh": {"$type": "PhysicsMesh", "vertices": [[x,y,z], ...], "indices": [0,1,2, ...]}.
/// Treat as immutable once a collider uses it; call MarkModified() after changing it anyway.
class PhysicsMesh final : public Asset {
public:
    std::vector<Vector3> vertices;
    /// Three per triangle, each an index into `vertices`.
    std::vector<int> indices;

    /// Convenience constructor for code-built meshes.
    static std::shared_ptr<PhysicsMesh> FromTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    /// An axis-aligned box of `size` centred on `center` (12 triangles, faces outwards).
    static std::shared_ptr<PhysicsMesh> Box(const Vector3& size, const Vector3& center = Vector3(0.0f));

    /// Empty when usable; otherwise why not ("index 7 out of range"), for the caller's log line.
    std::string Validate() const;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// Drops the cached Bullet data (colliders keep theirs until they rebuild).
    void MarkModified();
    /// Counts bumped by MarkModified, so colliders notice a changed mesh.
    uint32_t version() const { return version_; }

    /// Bullet's data for the current triangles, built on first use and shared by every collider
    /// using the mesh (each keeps its copy alive); null when the mesh is invalid.
    std::shared_ptr<PhysicsMeshData> BulletData();

    static void Describe(Fields<PhysicsMesh>& f) {
        f.Field("vertices", &PhysicsMesh::vertices);
        f.Field("indices", &PhysicsMesh::indices);
    }

private:
    std::shared_ptr<PhysicsMeshData> data_;
    uint32_t version_ = 0;
};

}  // namespace engine
