#pragma once
// Registration of the UI module's component and asset kinds for scene files.

namespace engine {

/// Once at start-up: RectTransform, Canvas, CanvasScaler, CanvasGroup, Image, Text, Button, Toggle,
/// ToggleGroup, Slider, InputField, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
/// LayoutElement, ContentSizeFitter, ScrollRect, RectMask2D and EventSystem, and the data asset
/// SpriteSet.
void RegisterUiTypes();

}  // namespace engine
