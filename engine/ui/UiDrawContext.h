#pragma once
// What a graphic needs while the UI fills the frame's draw list.

namespace engine {

class UiDrawList;

/// Made by the UI system for each graphic it draws.
struct UiDrawContext {
    UiDrawList* list = nullptr;
    /// Product of the canvas-group alphas above the graphic.
    float groupAlpha = 1.0f;
};

}  // namespace engine
