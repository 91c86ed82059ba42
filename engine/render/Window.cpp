#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/GpuContext.h"

namespace engine {

namespace {

void RequestContextAttributes(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

const char* GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    if (GpuContext::IsCurrent()) {
        Debug::LogError("Window: a window is already open; close it before opening another");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError("Window: the video system does not start ({0}); is there a display (DISPLAY, or xvfb-run)?",
                        SDL_GetError());
        return nullptr;
    }
    RequestContextAttributes(settings.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<Window> window(new Window());
    window->windowedWidth_ = settings.width;
    window->windowedHeight_ = settings.height;
    int width = settings.width, height = settings.height;
    SDL_DisplayMode desktop{};
    if (settings.fullscreen && settings.fullscreenUsesDesktopSize && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = desktop.w;
        height = desktop.h;
    }
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags);
    if (!window->window_) {
        Debug::LogError("Window: cannot open a {0}x{1} GL window: {2}", settings.width, settings.height,
                        SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        Debug::LogError("Window: no {0} context: {1}", settings.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                        SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    window->es_ = settings.gles;
    GpuContext::Begin(settings.gles);
    window->SetVsync(settings.vsync);
    window->glRenderer_ = GlString(GL_RENDERER);
    window->glVersion_ = GlString(GL_VERSION);
    Debug::Log("Window: {0} on {1}", window->glVersion_, window->glRenderer_);
    return window;
}

Window::~Window() {
    if (context_) {
        GpuContext::End();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        CoverDisplay();
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::LogWarning("Window: cannot switch fullscreen {0}: {1}", fullscreen ? "on" : "off", SDL_GetError());
    if (!fullscreen) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void Window::CoverDisplay() {
    SDL_Rect bounds{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

bool Window::IsMinimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

bool Window::SetVsync(bool enabled) {
    if (!enabled) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync first (tears instead of stalling on a late frame), then plain vsync.
    if (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) return true;
    Debug::LogWarning("Window: the driver refuses vsync: {0}", SDL_GetError());
    return false;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    return true;
}

}  // namespace engine
