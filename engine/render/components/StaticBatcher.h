#pragma once
// Merges the meshes of static objects (GameObject::isStatic) into one world-space mesh per
// material, shadow flags, layer and ground cell, so the renderer issues one draw for many pieces of
// course and software GL binds, uploads and sets uniforms once. The cells keep frustum and
// shadow culling meaningful.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;
class RenderList;

/// One merged mesh and the renderers it stands for.
struct StaticBatch {
    struct Member {
        MeshRenderer* renderer;
        /// What was merged; a member whose renderer no longer matches leaves the batch.
        const Mesh* mesh;
        Matrix4x4 localToWorld;
    };
    std::shared_ptr<Material> material;  // null: the default lit white
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;
    glm::ivec2 cell{0};
    std::vector<Member> members;
    Mesh mesh{"StaticBatch"};
    /// Members joined or left since the mesh was merged.
    bool dirty = true;
};

/// The process's batches (renderers register themselves like the live lists do).
///
/// Batched: an enabled MeshRenderer on an active static object, with a mesh, an opaque Lit or Unlit
/// shared material, no property block and no own material copy, and a transform that is not scaled
/// to nothing. A member that is disabled, deactivated or destroyed leaves its batch at once, and the
/// batch is merged again before the next draw (that rare event allocates; steady frames do not).
/// A member that takes a property block or its own material, or whose mesh, material, layer or
/// shadow flags change, is drawn on its own again; one that moves is never batched again (logged):
/// static objects must not move.
class StaticBatcher {
public:
    /// Ground cell edge in metres: a batch spans at most one cell (by its pieces' centres).
    static constexpr float kCellSize = 48.0f;

    /// Fills `list` with the draw items of every live renderer: batched ones through their batch,
    /// the rest one by one. Merges batches that changed first.
    static void Gather(RenderList& list);
    /// The batches as of the last Gather.
    static const std::vector<std::unique_ptr<StaticBatch>>& Batches() { return Batches_(); }
    /// Drops every batch (their members are drawn on their own until the next Gather batches them).
    static void Clear();
    /// Draws gathered as batches vs one by one in the last Gather (stats and tests).
    static int batchedRenderers() { return batchedRenderers_; }

private:
    friend class MeshRenderer;
    /// Called by MeshRenderer when it leaves the live list or stops being batchable; O(1), no allocation.
    static void Leave(MeshRenderer* r);

    static std::vector<std::unique_ptr<StaticBatch>>& Batches_();
    static bool Batchable(MeshRenderer* r);
    static bool StillMatches(MeshRenderer* r);
    static void Join(MeshRenderer* r);
    static void Merge(StaticBatch& batch);
    static inline int batchedRenderers_ = 0;
};

}  // namespace engine
