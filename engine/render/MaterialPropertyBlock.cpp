#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    const auto* e = set_.Find(ShaderProperty::PropertyToID(name), PropertyType::Float);
    return e ? e->value.x : fallback;
}

Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const {
    const auto* e = set_.Find(ShaderProperty::PropertyToID(name), PropertyType::Color);
    return e ? Color{e->value.x, e->value.y, e->value.z, e->value.w} : fallback;
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const auto* e = set_.Find(ShaderProperty::PropertyToID(name), PropertyType::Texture);
    return e ? e->texture : nullptr;
}

}  // namespace engine
