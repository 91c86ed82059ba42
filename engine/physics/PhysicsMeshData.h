#pragma once
// Bullet's view of a PhysicsMesh. Internal to engine/physics.

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {

/// Copies of the triangles in Bullet's layout, the tree over them and the internal-edge data.
/// Shared by every collider using the mesh; each collider's shape keeps it alive.
struct PhysicsMeshData {
    ~PhysicsMeshData();
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;
};

/// A collider's scaled view of shared mesh data; holds the data for as long as the shape lives.
class ScaledMeshShape final : public btScaledBvhTriangleMeshShape {
public:
    ScaledMeshShape(std::shared_ptr<PhysicsMeshData> data, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(data->shape.get(), scale), data_(std::move(data)) {}

private:
    std::shared_ptr<PhysicsMeshData> data_;
};

}  // namespace engine
