#include "engine/ui/RegisterUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSet.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.RegisterComponent<RectTransform>("RectTransform");
    r.RegisterComponent<Canvas>("Canvas");
    r.RegisterComponent<CanvasScaler>("CanvasScaler");
    r.RegisterComponent<CanvasGroup>("CanvasGroup");
    r.RegisterComponent<UiImage>("Image");
    r.RegisterComponent<Text>("Text");
    r.RegisterComponent<Button>("Button");
    r.RegisterComponent<Toggle>("Toggle");
    r.RegisterComponent<ToggleGroup>("ToggleGroup");
    r.RegisterComponent<Slider>("Slider");
    r.RegisterComponent<InputField>("InputField");
    r.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    r.RegisterComponent<LayoutElement>("LayoutElement");
    r.RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    r.RegisterComponent<ScrollRect>("ScrollRect");
    r.RegisterComponent<RectMask2D>("RectMask2D");
    r.RegisterComponent<EventSystem>("EventSystem");
    r.RegisterAsset<SpriteSet>("SpriteSet");
}

}  // namespace engine
