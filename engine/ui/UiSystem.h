#pragma once
// The UI module's frame hook: pointer events early in the frame, layout and drawing after LateUpdate.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/RenderHeaders.h"

namespace engine {

class Canvas;
class Engine;

/// One per engine, made by the app or a test fixture after the Engine and the InputSystem.
/// Input phase (after the devices): the scene's EventSystem dispatches pointer events.
/// AfterLateUpdate: root canvases are fitted to the screen (Input::screenSize), every canvas is laid
/// out, and, when drawing is on, the draw list is refilled for the renderer. Headless runs leave
/// drawing off and keep layout and events.
class UiSystem final : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The live instance, or null.
    static UiSystem* Current();

    /// Off by default. The renderer draws drawList() over the scene (RenderSystem::SetOverlay).
    void SetDrawingEnabled(bool enabled) { drawing_ = enabled; }
    bool drawingEnabled() const { return drawing_; }
    /// This frame's UI quads (empty while drawing is off).
    const UiDrawList& drawList() const { return list_; }

    /// Fits the canvases and runs every layout now (the AfterLateUpdate work without drawing).
    void UpdateLayout();
    /// Refills the draw list now, whether or not drawing is on.
    void FillDrawList();

    void Input() override;
    void AfterLateUpdate() override;
    /// After the input module, before game systems.
    int Order() const override { return -50; }

private:
    Engine* engine_ = nullptr;
    bool drawing_ = false;
    UiDrawList list_;
    std::vector<Canvas*> layers_;
};

}  // namespace engine
