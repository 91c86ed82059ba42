#pragma once
// Draws the mesh of the object's MeshFilter with a material and per-renderer property overrides.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/components/LiveRegistry.h"

namespace engine {

class MeshFilter;
struct StaticBatch;

/// Drawn while enabled on an active object. Switching `enabled` hides and shows it.
class MeshRenderer : public Behaviour {
public:
    ~MeshRenderer() override;

    /// Shared by every renderer that uses it. Scene field "material"; null draws the default lit white.
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    /// This renderer's own copy of the material, made from `sharedMaterial` on first use, so changes
    /// touch only this object.
    Material* material();
    /// Copies `block`; its values override the material's until the next call. An empty block clears them.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// Room for a block of `count` properties, for a renderer whose block first appears during play.
    void ReservePropertyBlock(size_t count) { block_.Reserve(count); }
    /// Copies the overrides now in use into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    /// The material drawn with: the own copy if one was made, else the shared one.
    const Material* drawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial.get(); }
    /// The MeshFilter on the same object, or null.
    MeshFilter* filter();

    /// Every enabled renderer on an active object.
    static const std::vector<MeshRenderer*>& Live() { return LiveRegistry<MeshRenderer>::Live(); }

    void OnEnable() override { LiveRegistry<MeshRenderer>::Add(this); }
    void OnDisable() override;

    static void Describe(Fields<MeshRenderer>& f);

private:
    friend class LiveRegistry<MeshRenderer>;
    friend class StaticBatcher;
    int liveIndex_ = -1;
    // Membership of a static batch (StaticBatcher); a refused renderer is always drawn on its own.
    StaticBatch* batch_ = nullptr;
    int batchIndex_ = -1;
    bool batchRefused_ = false;
    MaterialPropertyBlock block_;
    std::shared_ptr<Material> instance_;
    Ref<MeshFilter> filter_;
};

}  // namespace engine
