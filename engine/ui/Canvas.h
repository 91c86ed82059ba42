#pragma once
// A screen-space UI root: everything below it is drawn over the 3D scene and hit by pointers.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace engine {

class RectTransform;
class Transform;

/// A root canvas covers the screen: its RectTransform is sized to the screen divided by the scale
/// of its CanvasScaler (1 without one) and centred on it, so world space below it is screen pixels.
/// A canvas below another one draws with it, unless `overrideSorting` gives it its own place in
/// the sorting order. Higher `sortingOrder` draws later (on top); equal orders keep hierarchy order.
/// A root canvas belongs on a root object: it drives its own Transform (position, scale).
class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    /// Draws as its own layer: a root canvas, or a nested one with overrideSorting.
    bool IsLayerRoot() const;
    /// The sorting order of the layer this canvas draws in.
    int EffectiveSortingOrder() const;
    /// Screen pixels per canvas unit (the root's).
    float scaleFactor() const { return rootCanvas()->scaleFactor_; }

    /// Resizes a root canvas to a screen of `screenSize` pixels; nested canvases are left alone.
    void FitToScreen(Vector2 screenSize);

    /// Every enabled canvas that is a layer root, in drawing order (bottom first).
    static void CollectLayers(std::vector<Canvas*>& out);
    /// Every enabled canvas, in no particular order.
    static const std::vector<Canvas*>& All();
    /// True when `a` comes before `b` in a depth-first walk of the loaded scenes.
    static bool HierarchyLess(const Transform* a, const Transform* b);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<Canvas>& f);

private:
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
