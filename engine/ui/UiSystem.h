#pragma once
// The UI module's frame hook: pointer events early in the frame, layout and drawing after LateUpdate.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RenderHeaders.h"

namespace engine {

class Canvas;
class Engine;

/// Made by the app or a test fixture with `engine.Add<UiSystem>()` after the InputSystem; owned by
/// that engine.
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

    /// The UI system of the engine that exists now, or null (no engine, or none added to it).
    static UiSystem* Current();

    /// Off by default. The renderer draws drawList() over the scene (RenderSystem::SetOverlay).
    void SetDrawingEnabled(bool enabled) { drawing_ = enabled; }
    /// Screen pixels root canvases keep clear (a notch, rounded corners); applied at the next layout.
    void SetSafeAreaInsets(const ScreenInsets& insets) { insets_ = insets; }
    const ScreenInsets& safeAreaInsets() const { return insets_; }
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
    bool drawing_ = false;
    ScreenInsets insets_;
    UiDrawList list_;
    std::vector<Canvas*> layers_;
};

}  // namespace engine
