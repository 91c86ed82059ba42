#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Describe(Fields<ToggleGroup>& f) {
    Behaviour::Describe(f);
    f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Prune() {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    Prune();
    if (!toggle) return;
    for (const Ref<Toggle>& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* p = t.get()) out.push_back(p);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    bool member = false;
    for (Toggle* t : toggles()) member = member || t == toggle;
    if (!member) {
        Debug::LogWarning("ToggleGroup '{0}': a toggle that is not in the group turned on", name());
        return;
    }
    for (Toggle* t : toggles()) {
        if (t == toggle) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* p = t.get(); p && p->isOn()) return p;
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> all = toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
        all.front()->SetIsOn(true);
        NotifyToggleOn(all.front());
    }
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != first) t->SetIsOn(false);
    }
}

}  // namespace engine
