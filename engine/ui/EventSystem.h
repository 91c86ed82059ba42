#pragma once
// Turns touches and the mouse into pointer events on UI objects, and keeps the selected object.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

struct Touch;

/// One per scene (the first enabled one is current). The UI system calls Process() in the Input
/// phase of every frame, after the devices were read.
///
/// Per pointer: the topmost hit gets enter/exit; a press goes to the nearest pointer-down handler
/// (or click handler) at or above the hit; releasing over the same handler is a click; moving more
/// than `pixelDragThreshold` pixels from the press begins a drag on the nearest drag handler, which
/// cancels the click. Fingers are pointers 0, 1, ...; the mouse is pointer −1 and also gets hover
/// and wheel events.
class EventSystem final : public Behaviour {
public:
    int pixelDragThreshold = 10;

    // Room for the hits under the pointer when a full-screen panel stacks many widgets over it,
    // so the hover test of every frame does not grow its list when such a panel first opens.
    EventSystem() { scratch_.reserve(64); }

    /// The scene's event system, or null.
    static EventSystem* current();

    /// Ray-casts a screen point against every canvas; `results` is cleared first, topmost first.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) const {
        RaycastAll(pointer.position, results);
    }
    /// True when pointer `pointerId` is over a UI element (as of this frame's processing).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// The pointer's state, or null when that pointer does not exist now.
    const PointerEventData* GetPointerData(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Deselects the previous object and selects `go` (null: nothing).
    void SetSelectedGameObject(GameObject* go);

    /// Dispatches this frame's pointer events (called by the UI system).
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<EventSystem>& f);

private:
    PointerEventData& GetOrCreate(int pointerId);
    void RemovePointer(int pointerId);
    void Raycast(PointerEventData& data);
    void ProcessTouch(const Touch& touch);
    void ProcessMouseHover();
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool isFinger);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* pressed);
    void ProcessScroll(PointerEventData& data);
    bool ShouldStartDrag(const PointerEventData& data) const;

    std::vector<std::unique_ptr<PointerEventData>> pointers_;
    mutable std::vector<RaycastResult> scratch_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine
