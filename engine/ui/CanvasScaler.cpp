#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::Describe(Fields<CanvasScaler>& f) {
    Behaviour::Describe(f);
    f.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    f.Field("scaleFactor", &CanvasScaler::scaleFactor);
    f.Field("referenceResolution", &CanvasScaler::referenceResolution);
    f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    f.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    constexpr float kMinimum = 1e-4f;
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, kMinimum);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
    // Blending in log space makes "half way" mean the geometric mean of the two ratios.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::max(std::exp2(std::min(logWidth, logHeight)), kMinimum);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::max(std::exp2(logWidth + (logHeight - logWidth) * match), kMinimum);
}

void CanvasScaler::RefitCanvas() {
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsLive()) canvas->FitToScreen(Input::screenSize());
}

}  // namespace engine
