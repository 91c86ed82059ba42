#pragma once
// Named shader values (floats, colours, vectors, textures) keyed by interned property id.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class PropertyType { Float, Color, Vector, Texture };

/// The storage shared by Material and MaterialPropertyBlock. Few entries, searched linearly; setting
/// an existing property reuses its slot, so steady-state updates never allocate.
class PropertySet {
public:
    struct Entry {
        int id = -1;
        PropertyType type = PropertyType::Float;
        Vector4 value{0.0f};  // float in x; colour as r, g, b, a
        std::shared_ptr<Texture> texture;
    };

    void SetFloat(int id, float value);
    void SetColor(int id, const Color& value);
    void SetVector(int id, const Vector4& value);
    /// A null texture is stored as set-to-nothing (draws as white), which overrides a material's texture.
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    /// The entry for `id` of type `type`, or null when not set (or set with another type).
    const Entry* Find(int id, PropertyType type) const;
    bool Has(int id) const;
    /// The value of `id` as that type; `fallback` (no texture) when unset or set with another type.
    float GetFloat(int id, float fallback) const;
    Color GetColor(int id, const Color& fallback) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    void Clear() { entries_.clear(); }
    /// Room for `count` properties, made before play so a first Set* during play does not allocate.
    void Reserve(size_t count) { entries_.reserve(count); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    Entry& Slot(int id, PropertyType type);
    std::vector<Entry> entries_;
};

}  // namespace engine
