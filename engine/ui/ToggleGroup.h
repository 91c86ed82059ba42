#pragma once
// Makes its toggles mutually exclusive.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace engine {

class Toggle;

/// Toggles register while they are active. Without `allowSwitchOff` the group keeps exactly one
/// toggle on once it has toggles (checked when the group is enabled and starts).
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;

    /// Turns every other registered toggle off (with their change events when `notify`).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    /// The first registered toggle that is on, in registration order; null when none.
    Toggle* GetFirstActiveToggle() const;
    /// Registered toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    /// Toggles currently registered, in registration order.
    std::vector<Toggle*> toggles() const;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    /// At most one on, and one on when switching off is not allowed.
    void EnsureValidState();

    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }
    static void Describe(Fields<ToggleGroup>& f);

private:
    void Prune();
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
