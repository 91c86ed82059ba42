#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Describe(Fields<Toggle>& f) {
    Selectable::Describe(f);
    f.Field("isOn", &Toggle::isOn_);
    f.Field("graphic", &Toggle::graphic);
    f.Field("group", &Toggle::group_);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on in a group that may not be empty stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetAlphaMultiplier(isOn_ ? 1.0f : 0.0f);
}

void Toggle::JoinGroup(ToggleGroup* group) {
    if (group && isActiveAndEnabled()) group->RegisterToggle(this);
    if (group && isOn_ && isActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = group;
    JoinGroup(group);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(group_.get());
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
