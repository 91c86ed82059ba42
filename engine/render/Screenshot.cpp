#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderTarget.h"

namespace engine {

Image Screenshot::ReadFramebuffer(uint32_t framebuffer, int width, int height) {
    if (!GpuContext::IsCurrent() || width <= 0 || height <= 0) return {};
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL's first row is the bottom one; image files start at the top.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &image.pixels[static_cast<size_t>(y) * rowBytes];
        uint8_t* b = &image.pixels[static_cast<size_t>(height - 1 - y) * rowBytes];
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    // The window's alpha channel is not part of the picture.
    if (framebuffer == 0)
        for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Screenshot::Capture(const std::string& path) {
    if (!GpuContext::IsCurrent()) {
        Debug::LogError("Screenshot: no window to capture (headless run?); '{0}' not written", path);
        return false;
    }
    int width = 0, height = 0;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(window, &width, &height);
    Image image = ReadFramebuffer(0, width, height);
    if (!image.WritePng(path)) return false;
    Debug::Log("Screenshot: saved {0}", path);
    return true;
}

bool Screenshot::Capture(const std::string& path, const RenderTarget& target) {
    Image image = target.ReadPixels();
    if (image.empty()) {
        Debug::LogError("Screenshot: target could not be read; '{0}' not written", path);
        return false;
    }
    return image.WritePng(path);
}

}  // namespace engine
