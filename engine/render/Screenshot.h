#pragma once
// Reading frames back and saving them as PNG (the app's F12 and --screenshot).

#include <cstdint>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class RenderTarget;

class Screenshot {
public:
    /// Saves what the last Renderer::Render drew into the window. Call after Render and before
    /// Window::Present (the back buffer is undefined after a swap). False (after logging) without a
    /// GL context or when the file cannot be written.
    static bool Capture(const std::string& path);
    /// Saves the contents of an offscreen target.
    static bool Capture(const std::string& path, const RenderTarget& target);
    /// Reads `width × height` pixels of framebuffer `framebuffer` (0 = the window), rows top to
    /// bottom (GL gives them bottom-up; they are flipped here). Empty without a context.
    static Image ReadFramebuffer(uint32_t framebuffer, int width, int height);
};

}  // namespace engine
