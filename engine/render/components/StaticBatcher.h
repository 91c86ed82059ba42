#pragma once
// Merges the meshes of static objects (GameObject::isStatic) into one world-space mesh per look,
// shadow flags, layer and ground cell, so the renderer issues one draw for many pieces of course:
// software GL pays a fixed cost per draw, in the shadow pass as well as the main one. Materials
// without a map share a batch whatever their colour (it is carried per vertex); a mapped material
// has batches of its own. The cells keep frustum and shadow culling meaningful.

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
        const Material* material;
        /// The material's base colour baked into the vertices (colour batches).
        Color color;
    };
    /// Colour batches: the base colours are in the vertices; the pieces share the shader kind and emission.
    bool colored = false;
    ShaderKind kind = ShaderKind::Lit;
    Vector4 emission{0.0f};
    /// Other batches: the one (mapped) material of every piece.
    std::shared_ptr<Material> source;
    /// What the merged mesh is drawn with: `source`, or a white material of `kind` with `emission`.
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;
    glm::ivec2 cell{0};
    std::vector<Member> members;
    Mesh mesh{"StaticBatch"};
    /// `mesh` with every piece at its next coarser detail levels (empty when no piece has any);
    /// `mesh` draws them once the batch covers little of the screen.
    std::vector<std::shared_ptr<Mesh>> coarse;
    /// Members joined or left since the mesh was merged.
    bool dirty = true;
};

/// The batches of one render system (each renderer knows the batch it is in, so leaving needs
/// no batcher).
///
/// Batched: an enabled MeshRenderer on an active static object, with a mesh, an opaque Lit or Unlit
/// shared material, no property block and no own material copy, and a transform that is not scaled
/// to nothing. A member that is disabled, deactivated or destroyed leaves its batch at once, and the
/// batch is merged again before the next draw (that rare event allocates; steady frames do not).
/// A member that takes a property block or its own material, or whose mesh, material, layer or
/// shadow flags change, is drawn on its own again; one that moves, or whose shared material changes
/// colour, emission or map, is never batched again (a move is logged): static objects must not move.
class StaticBatcher {
public:
    /// Ground cell edge in metres: a batch spans at most one cell (by its pieces' centres).
    static constexpr float kCellSize = 48.0f;

    StaticBatcher() = default;
    /// Unhooks the members still alive, so their destructors do not reach a freed batch.
    ~StaticBatcher();
    StaticBatcher(const StaticBatcher&) = delete;
    StaticBatcher& operator=(const StaticBatcher&) = delete;

    /// Fills `list` with the draw items of every live renderer: batched ones through their batch,
    /// the rest one by one. Merges batches that changed first. With `batching` false every renderer
    /// is drawn on its own and the batches are dropped.
    void Gather(RenderList& list, bool batching = true);
    /// The batches as of the last Gather.
    const std::vector<std::unique_ptr<StaticBatch>>& Batches() const { return batches_; }
    /// Drops every batch (their members are drawn on their own until the next Gather batches them).
    void Clear();
    /// Draws gathered as batches vs one by one in the last Gather (stats and tests).
    int batchedRenderers() const { return batchedRenderers_; }

private:
    friend class MeshRenderer;
    /// Called by MeshRenderer when it leaves the live list or stops being batchable; O(1), no allocation.
    static void Leave(MeshRenderer* r);

    static bool Batchable(MeshRenderer* r);
    static bool StillMatches(MeshRenderer* r);
    void Join(MeshRenderer* r);
    static void Merge(StaticBatch& batch);
    /// The batch was uploaded and its arrays freed, and the GL context it was uploaded in is gone.
    static bool LostItsArrays(const StaticBatch& batch);

    std::vector<std::unique_ptr<StaticBatch>> batches_;
    std::vector<MeshRenderer*> joining_;
    int batchedRenderers_ = 0;
};

}  // namespace engine
