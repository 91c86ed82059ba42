#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    return set_.GetFloat(ShaderProperty::PropertyToID(name), fallback);
}

Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const {
    return set_.GetColor(ShaderProperty::PropertyToID(name), fallback);
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    return set_.GetTexture(ShaderProperty::PropertyToID(name));
}

}  // namespace engine
