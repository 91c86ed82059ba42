#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    /// Shared with the resource cache; null draws nothing. Scene field "mesh".
    std::shared_ptr<Mesh> sharedMesh;

    /// The same as `sharedMesh` (meshes are not copied per object here).
    const std::shared_ptr<Mesh>& mesh() const { return sharedMesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }

    static void Describe(Fields<MeshFilter>& f) { f.Field("mesh", &MeshFilter::sharedMesh, "sharedMesh"); }
};

}  // namespace engine
