#pragma once
// A shader choice plus its named values: what a renderer draws a mesh with.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/render/PropertySet.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

/// The built-in shaders.
enum class ShaderKind {
    Lit,          ///< Lambert + ambient, directional light with shadows, fog; opaque.
    Unlit,        ///< Base colour × base map, fog; opaque.
    Transparent,  ///< Lit, alpha-blended by "_BaseColor" alpha × map alpha; drawn after opaques, back to front.
    Crackable,    ///< Lit "_Main_Texture" with a procedural crack pattern of "_Break_Color" that spreads as
                  ///< "_Slider" goes from 0 (intact) to 1 (cracked all over).
};

/// Shared through std::shared_ptr by every renderer that uses it; per-object changes go into a
/// MaterialPropertyBlock instead.
class Material : public Asset {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});

    /// The kind for a shader name in a scene file ("Lit", "Unlit", "Transparent", "Crackable"), or none.
    static std::optional<ShaderKind> ShaderKindFromName(std::string_view name);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }
    /// True for shaders drawn in the blended pass.
    bool IsTransparent() const { return shader_ == ShaderKind::Transparent; }

    /// "_BaseColor" (white when unset).
    Color color() const;
    void SetColor(const Color& c) { properties_.SetColor(ShaderProperty::BaseColor, c); }
    /// "_BaseMap" (null when unset).
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> t) { properties_.SetTexture(ShaderProperty::BaseMap, std::move(t)); }

    void SetFloat(std::string_view name, float v) { properties_.SetFloat(ShaderProperty::PropertyToID(name), v); }
    void SetFloat(int id, float v) { properties_.SetFloat(id, v); }
    void SetColor(std::string_view name, const Color& c) {
        properties_.SetColor(ShaderProperty::PropertyToID(name), c);
    }
    void SetColor(int id, const Color& c) { properties_.SetColor(id, c); }
    void SetVector(std::string_view name, const Vector4& v) {
        properties_.SetVector(ShaderProperty::PropertyToID(name), v);
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        properties_.SetTexture(ShaderProperty::PropertyToID(name), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture> t) { properties_.SetTexture(id, std::move(t)); }
    /// Values read back; `fallback` when unset.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    Color GetColor(std::string_view name, const Color& fallback = Color::White()) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return properties_.Has(ShaderProperty::PropertyToID(name)); }

    const PropertySet& properties() const { return properties_; }

private:
    std::string name_;
    ShaderKind shader_;
    PropertySet properties_;
};

}  // namespace engine
