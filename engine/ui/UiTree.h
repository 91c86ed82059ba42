#pragma once
// Walks of the canvases in drawing order: one fills the draw list, the other ray-casts a point.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class GameObject;
class UiDrawList;

/// Drawing order: canvas layers by sorting order (ties in hierarchy order), and within a layer a
/// depth-first walk where parents draw before children and later siblings over earlier ones.
/// Inactive objects and disabled graphics neither draw nor hit; canvas groups fade (alpha) and let
/// pointers through (blocksRaycasts off); RectMask2D clips both.
class UiTree {
public:
    /// Every raycast-target graphic under `screenPoint`, topmost first, appended to `out`.
    static void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out);
    /// Adds every canvas to `list` in drawing order.
    static void Draw(UiDrawList& list);

private:
    struct RaycastWalk;
    struct DrawWalk;
    static std::vector<Canvas*>& Layers();
};

}  // namespace engine
