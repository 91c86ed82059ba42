#pragma once
// The window and its GL context: 3.3 core, or ES 3.0 (always on Android, by choice on the desktop).

#include <memory>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace engine {

/// How the window opens. Sizes are in screen units (pixels on non-HiDPI screens).
struct WindowSettings {
    std::string title = "Game";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Full screen covers the desktop whatever width and height say (F11 always does).
    bool fullscreenUsesDesktopSize = true;
    bool vsync = true;
    bool resizable = true;
    /// Hidden windows still render (tests read back what they drew).
    bool hidden = false;
    /// An OpenGL ES 3.0 context instead of 3.3 core: what a phone has. Android always uses ES.
#if defined(__ANDROID__)
    static constexpr bool gles = true;
#else
    bool gles = false;
#endif
};

/// One window with a current GL context. Made and used on the main thread; there is one at a time.
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its context current. On failure logs why (no display, no GL 3.3
    /// core or ES 3.0 context) and returns null.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);

    /// Size of the drawable in pixels (what the renderer's viewport should be).
    glm::ivec2 DrawableSize() const;
    /// Size in screen units (what mouse and touch positions are measured in).
    glm::ivec2 Size() const;
    bool IsFullscreen() const;
    /// Desktop-resolution fullscreen on, or back to the windowed size.
    void SetFullscreen(bool fullscreen);
    /// Flips between windowed and fullscreen; the app binds this to F11.
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    /// True while minimised: the app skips rendering then.
    bool IsMinimized() const;
    /// Turns vertical sync on or off; false when the driver refuses.
    bool SetVsync(bool enabled);
    /// Shows the frame drawn to the default framebuffer.
    void Present();
    /// Notes window events (resize, close) that concern this window; returns true when it was one.
    bool HandleEvent(const SDL_Event& event);
    /// Set by a close event; the app ends its loop.
    bool closeRequested() const { return closeRequested_; }
    /// The GL renderer string, for logs ("llvmpipe ...").
    const std::string& glRenderer() const { return glRenderer_; }
    /// The GL version string ("OpenGL ES 3.2 Mesa ..." on an ES context).
    const std::string& glVersion() const { return glVersion_; }
    /// True when the context is OpenGL ES 3.0.
    bool isEs() const { return es_; }
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    /// Sizes the window to its display's bounds, for window systems that leave a full-screen window
    /// at its old size (a bare X server has no window manager to do it).
    void CoverDisplay();

    SDL_Window* window_ = nullptr;
    int windowedWidth_ = 1280, windowedHeight_ = 720;
    void* context_ = nullptr;
    bool closeRequested_ = false;
    bool es_ = false;
    std::string glRenderer_;
    std::string glVersion_;
};

}  // namespace engine
