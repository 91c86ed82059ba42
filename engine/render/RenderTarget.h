#pragma once
// An offscreen colour + depth framebuffer: fixed-size renders for tests, thumbnails and captures,
// and the reduced-size picture of the window's 3D passes. Colour and depth are textures so later
// passes can read them (the stretch onto the window; world text drawn at the window's size tests
// itself against the depth).

#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace engine {

class RenderTarget {
public:
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Null (after logging) without a current context or when the driver refuses the format.
    static std::unique_ptr<RenderTarget> Create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t framebuffer() const { return fbo_; }
    /// The colour buffer as a texture (nearest filtering, clamped), to draw the picture elsewhere.
    uint32_t colorTexture() const { return color_; }
    /// The depth buffer as a texture (nearest, no comparison): read with texelFetch.
    uint32_t depthTexture() const { return depth_; }
    /// False once the context it was made in is gone (its names mean nothing in a new one).
    bool belongsToCurrentContext() const;
    /// Reads the colour buffer back, rows top to bottom.
    Image ReadPixels() const;

private:
    RenderTarget() = default;
    int width_ = 0, height_ = 0;
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
