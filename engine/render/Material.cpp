#include "engine/render/Material.h"

namespace engine {

Material::Material(ShaderKind shader, std::string name) : name_(std::move(name)), shader_(shader) {}

std::optional<ShaderKind> Material::ShaderKindFromName(std::string_view name) {
    if (name == "Lit") return ShaderKind::Lit;
    if (name == "Unlit") return ShaderKind::Unlit;
    if (name == "Transparent") return ShaderKind::Transparent;
    if (name == "Crackable") return ShaderKind::Crackable;
    return std::nullopt;
}

Color Material::color() const { return GetColor("_BaseColor"); }

std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture("_BaseMap"); }

float Material::GetFloat(std::string_view name, float fallback) const {
    return properties_.GetFloat(ShaderProperty::PropertyToID(name), fallback);
}

Color Material::GetColor(std::string_view name, const Color& fallback) const {
    return properties_.GetColor(ShaderProperty::PropertyToID(name), fallback);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return properties_.GetTexture(ShaderProperty::PropertyToID(name));
}

}  // namespace engine
