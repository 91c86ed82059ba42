#pragma once
// A screen-space UI root: everything below it is drawn over the 3D scene and hit by pointers.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform;
class Transform;

/// Screen pixels kept clear at each edge of the screen: a phone's notch, camera hole and rounded
/// corners. Root canvases lay their children out inside what is left.
struct ScreenInsets {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool operator==(const ScreenInsets&) const = default;
};

/// A root canvas covers the screen's safe area (the screen less the UiSystem's insets): its
/// RectTransform is sized to that area divided by the scale of its CanvasScaler (1 without one),
/// which is also measured on it, and centred on it, so world space below it is screen pixels.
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

    /// Resizes a root canvas to the safe area of a screen of `screenSize` pixels (the current
    /// UiSystem's insets, none without one); nested canvases are left alone.
    void FitToScreen(Vector2 screenSize);
    /// The rectangle of a `screenSize` screen that `insets` leave, in screen pixels. Insets that
    /// would leave less than half of a side are cut down so that half stays.
    static Rect SafeArea(Vector2 screenSize, const ScreenInsets& insets);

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
