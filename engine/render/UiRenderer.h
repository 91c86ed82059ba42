#pragma once
// Draws a UiDrawList over whatever is in the framebuffer.

#include <cstdint>
#include <memory>

#include "engine/render/Shader.h"
#include "engine/render/StreamingGeometry.h"

namespace engine {

class Texture;
class UiDrawList;

/// Part of the Renderer; streams the list's vertices each frame into one reused buffer.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Compiles the UI shader and makes the buffers; false (logged) on failure.
    bool Initialize();
    /// Draws in list order, blending, with one scissor per clipped batch. `white` stands in for null textures.
    /// Returns the number of draw calls.
    int Draw(const UiDrawList& list, int width, int height, const Texture& white);

private:
    std::unique_ptr<Shader> shader_;
    int screenSizeLoc_ = -1, textureLoc_ = -1;
    StreamingGeometry geometry_;
};

}  // namespace engine
