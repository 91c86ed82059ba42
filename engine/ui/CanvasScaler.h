#pragma once
// How a root canvas maps its units to screen pixels.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasScaleMode> {
    static std::span<const std::pair<CanvasScaleMode, const char*>> Get() {
        static const std::pair<CanvasScaleMode, const char*> names[] = {
            {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
            {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
        return names;
    }
};

/// How ScaleWithScreenSize meets a screen of another shape than the reference: blend width and
/// height by `matchWidthOrHeight`, or Expand (the smaller ratio: the canvas is never narrower nor
/// lower than the reference, so a layout for 16:9 fits 4:3 tablets and 20:9 phones alike).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

template <>
struct EnumNames<ScreenMatchMode> {
    static std::span<const std::pair<ScreenMatchMode, const char*>> Get() {
        static const std::pair<ScreenMatchMode, const char*> names[] = {
            {ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"}, {ScreenMatchMode::Expand, "Expand"}};
        return names;
    }
};

/// On the object of a root Canvas. With ScaleWithScreenSize a layout made for
/// `referenceResolution` keeps its proportions on any screen: the scale follows the screen width
/// (`matchWidthOrHeight` 0), its height (1) or a logarithmic blend between the two.
class CanvasScaler final : public Behaviour {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// ConstantPixelSize: canvas units per screen pixel.
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.0f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    /// Screen pixels per canvas unit for a screen of `screenSize` pixels (never zero or negative).
    float ScaleFor(Vector2 screenSize) const;

    static void Describe(Fields<CanvasScaler>& f);

protected:
    // The canvas fits itself when it wakes, which may be before this scaler is live (a scaler
    // listed after its canvas): refit as the scaler comes and goes, so start-up layout is scaled.
    void OnEnable() override { RefitCanvas(); }
    void OnDisable() override { RefitCanvas(); }

private:
    void RefitCanvas();
};

}  // namespace engine
