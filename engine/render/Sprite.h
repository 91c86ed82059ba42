#pragma once
// A rectangle of a texture with a pivot, as UI images and icons use it.

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

/// Shared through std::shared_ptr like textures. The texture is kept alive by the sprite.
class Sprite : public Asset {
public:
    /// `rect` in texture pixels (origin bottom-left); `pivot` normalised within the rect (0.5, 0.5 =
    /// centre); `border` in pixels (left, bottom, right, top) for nine-slice drawing.
    /// A rect outside the texture is clamped to it (and logged).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          std::string name = {}, Vector4 border = Vector4(0.0f));
    /// The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// In texture pixels.
    const Rect& rect() const { return rect_; }
    /// The same rectangle in 0..1 texture coordinates.
    const Rect& uvRect() const { return uvRect_; }
    Vector2 pivot() const { return pivot_; }
    Vector4 border() const { return border_; }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Rect uvRect_;
    Vector2 pivot_{0.5f};
    Vector4 border_{0.0f};
};

}  // namespace engine
