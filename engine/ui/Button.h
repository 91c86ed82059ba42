#pragma once
// A push button: raises onClick when pressed and released on it.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// Clicks count only while the button is interactable (its own switch and its canvas groups).
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    /// Raises onClick as a click would (nothing when not active or not interactable).
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;

    static void Describe(Fields<Button>& f) { Selectable::Describe(f); }
};

}  // namespace engine
