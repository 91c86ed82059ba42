#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, std::string name,
                                       Vector4 border) {
    if (!texture) {
        Debug::LogError("Sprite '{0}': no texture", name);
        return nullptr;
    }
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    Rect clamped = Rect::Intersect(rect, whole);
    if (!(clamped == rect)) {
        Debug::LogWarning("Sprite '{0}': rect {1},{2} {3}x{4} leaves texture '{5}'; clamped", name, rect.x, rect.y,
                          rect.width, rect.height, texture->name());
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name_ = name.empty() ? texture->name() : std::move(name);
    sprite->rect_ = clamped;
    sprite->uvRect_ = {clamped.x / whole.width, clamped.y / whole.height, clamped.width / whole.width,
                       clamped.height / whole.height};
    sprite->pivot_ = pivot;
    sprite->border_ = border;
    sprite->texture_ = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        Debug::LogError("Sprite: no texture");
        return nullptr;
    }
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole);
}

}  // namespace engine
