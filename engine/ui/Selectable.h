#pragma once
// Base of the interactive widgets: the interactable switch and the colour-tint transition.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectableTransition { None, ColorTint };

template <>
struct EnumNames<SelectableTransition> {
    static std::span<const std::pair<SelectableTransition, const char*>> Get() {
        static const std::pair<SelectableTransition, const char*> n[] = {
            {SelectableTransition::None, "None"}, {SelectableTransition::ColorTint, "ColorTint"}};
        return n;
    }
};

/// Tints of the target graphic per state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    /// Seconds of unscaled time a change of tint takes.
    float fadeDuration = 0.1f;
    static void Describe(Fields<ColorBlock>& f);
};

/// A widget that reacts to pointers only while `interactable` and every canvas group above it
/// allows interaction. Its target graphic (default: a graphic on the same object) is tinted by state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    /// `interactable` and every live canvas group above allows interaction.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    State currentState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <typename F>
    static void Describe(F& f) {
        Behaviour::Describe(f);
        f.Field("interactable", &Selectable::interactable);
        f.Field("transition", &Selectable::transition);
        f.Field("colors", &Selectable::colors);
        f.Field("targetGraphic", &Selectable::targetGraphic);
    }

protected:
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;

private:
    Color TargetTint() const;
    void ApplyTint(bool instant);
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0.0f;
};

}  // namespace engine
