#pragma once
// An on/off switch, optionally one of a group of which only one may be on.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

/// Clicking flips it. In an active group, turning one on turns the others off, and the last one on
/// cannot be turned off unless the group allows it. onValueChanged is raised by SetIsOn and clicks,
/// never by SetIsOnWithoutNotify (which also turns group members off without notifying them).
/// `graphic` (the check mark) is shown exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const;
    /// Joins `group` (null: none), leaving the previous one.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    static void Describe(Fields<Toggle>& f);

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void JoinGroup(ToggleGroup* group);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
