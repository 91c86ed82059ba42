#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void ColorBlock::Describe(Fields<ColorBlock>& f) {
    f.Field("normalColor", &ColorBlock::normalColor);
    f.Field("highlightedColor", &ColorBlock::highlightedColor);
    f.Field("pressedColor", &ColorBlock::pressedColor);
    f.Field("selectedColor", &ColorBlock::selectedColor);
    f.Field("disabledColor", &ColorBlock::disabledColor);
    f.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    f.Field("fadeDuration", &ColorBlock::fadeDuration);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableInHierarchy(gameObject()); }

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (isPointerDown_) return State::Pressed;
    if (hasSelection_) return State::Selected;
    if (isPointerInside_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TargetTint() const {
    Color c;
    switch (currentState()) {
        case State::Normal:
            c = colors.normalColor;
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Selected:
            c = colors.selectedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    const Color target = transition == SelectableTransition::ColorTint ? TargetTint() : Color::White();
    if (instant || colors.fadeDuration <= 0) {
        fadeFrom_ = fadeTo_ = target;
        fadeElapsed_ = colors.fadeDuration;
        g->SetTint(target);
        return;
    }
    if (!(target == fadeTo_)) {
        fadeFrom_ = g->tint();
        fadeTo_ = target;
        fadeElapsed_ = 0.0f;
    }
    fadeElapsed_ += Time::unscaledDeltaTime();
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / colors.fadeDuration));
}

void Selectable::OnEnable() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint(true);
}

void Selectable::OnDisable() {
    isPointerDown_ = isPointerInside_ = hasSelection_ = false;
    if (Graphic* g = targetGraphic.get()) g->SetTint(Color::White());
}

void Selectable::Update() { ApplyTint(false); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable())
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    isPointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) isPointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { isPointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { isPointerInside_ = false; }
void Selectable::OnSelect() { hasSelection_ = true; }
void Selectable::OnDeselect() { hasSelection_ = false; }

}  // namespace engine
