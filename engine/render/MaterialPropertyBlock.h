#pragma once
// Per-renderer overrides of material values (a pet's texture, a tile's fading colour, an egg's cracks).

#include <memory>
#include <string_view>

#include "engine/render/PropertySet.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

/// Values here win over the material's. A renderer keeps its own copy (SetPropertyBlock copies), so
/// changing a block has no effect until it is applied again.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float v) { set_.SetFloat(ShaderProperty::PropertyToID(name), v); }
    void SetFloat(int id, float v) { set_.SetFloat(id, v); }
    void SetColor(std::string_view name, const Color& c) { set_.SetColor(ShaderProperty::PropertyToID(name), c); }
    void SetColor(int id, const Color& c) { set_.SetColor(id, c); }
    void SetVector(std::string_view name, const Vector4& v) { set_.SetVector(ShaderProperty::PropertyToID(name), v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        set_.SetTexture(ShaderProperty::PropertyToID(name), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture> t) { set_.SetTexture(id, std::move(t)); }

    /// Values read back; `fallback` when not in the block.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    Color GetColor(std::string_view name, const Color& fallback = Color::White()) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return set_.Has(ShaderProperty::PropertyToID(name)); }

    void Clear() { set_.Clear(); }
    void Reserve(size_t count) { set_.Reserve(count); }
    bool isEmpty() const { return set_.empty(); }
    const PropertySet& properties() const { return set_; }

private:
    PropertySet set_;
};

}  // namespace engine
