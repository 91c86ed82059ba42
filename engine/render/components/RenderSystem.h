#pragma once
// Joins the renderer to the frame loop: each frame it simulates particle systems, gathers the live
// renderers, lights, cameras and labels, draws every camera in depth order with the UI on top,
// takes a requested screenshot and presents.

#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/components/StaticBatcher.h"

namespace engine {

class Camera;
class UiDrawList;
class Window;

/// Add to the Engine with AddSystem. Without a window and renderer (headless) it still simulates
/// particles and keeps Camera's screen size, but draws nothing.
class RenderSystem : public EngineSystem {
public:
    /// Neither is owned; both may be null (headless).
    RenderSystem(Window* window, Renderer* renderer);

    /// The Render phase: particles, then (with a window) gather, draw, screenshot, present.
    void Render() override;
    /// Last among Render-phase systems (the UI fills its list earlier, in AfterLateUpdate).
    int Order() const override { return 100; }

    /// The overlay drawn over the last camera each frame (the UI module's list); not owned.
    void SetOverlay(const UiDrawList* overlay) { overlay_ = overlay; }
    /// Saves the next drawn frame to `path` (PNG), between drawing and presenting.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    /// Screenshots that could not be written so far (each is logged).
    int screenshotFailures() const { return screenshotFailures_; }
    /// Set false when the caller presents the frame itself.
    bool presentEachFrame = true;

    /// What the last frame gathered (tests and tools read it).
    const RenderList& list() const { return list_; }
    /// Cameras drawn in the last frame.
    int camerasDrawn() const { return camerasDrawn_; }
    /// The merged static scenery this system draws.
    const StaticBatcher& batcher() const { return batcher_; }

private:
    void SimulateParticles();
    void Gather();
    void DrawCameras();

    Window* window_;
    Renderer* renderer_;
    const UiDrawList* overlay_ = nullptr;
    int screenshotFailures_ = 0;
    std::string screenshotPath_;
    RenderList list_;
    StaticBatcher batcher_;
    std::vector<Camera*> cameras_;
    int camerasDrawn_ = 0;
};

}  // namespace engine
