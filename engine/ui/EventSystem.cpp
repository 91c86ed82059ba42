#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <climits>

#include "engine/input/Input.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
constexpr int kFreeSlot = INT_MIN;

std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The nearest object that is `a` or above it and also `b` or above `b`.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    for (Transform* ta = a ? a->transform() : nullptr; ta; ta = ta->parent())
        for (Transform* tb = b ? b->transform() : nullptr; tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}
}  // namespace

void EventSystem::Describe(Fields<EventSystem>& f) {
    Behaviour::Describe(f);
    f.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() { return Registry().empty() ? nullptr : Registry().front(); }

void EventSystem::OnEnable() { Registry().push_back(this); }

void EventSystem::OnDisable() {
    std::erase(Registry(), this);
    for (auto& p : pointers_) p->pointerId = kFreeSlot;
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const {
    results.clear();
    UiTree::Raycast(screenPosition, results);
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->pointerId == pointerId && pointerId != kFreeSlot) return p.get();
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerCurrentRaycast.isValid();
}

PointerEventData& EventSystem::GetOrCreate(int pointerId) {
    for (auto& p : pointers_)
        if (p->pointerId == pointerId) return *p;
    for (auto& p : pointers_)
        if (p->pointerId == kFreeSlot) {
            *p = PointerEventData{};
            p->pointerId = pointerId;
            return *p;
        }
    pointers_.push_back(std::make_unique<PointerEventData>());
    pointers_.back()->pointerId = pointerId;
    return *pointers_.back();
}

void EventSystem::RemovePointer(int pointerId) {
    for (auto& p : pointers_)
        if (p->pointerId == pointerId) {
            *p = PointerEventData{};
            p->pointerId = kFreeSlot;
        }
}

void EventSystem::Raycast(PointerEventData& data) {
    RaycastAll(data.position, scratch_);
    data.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_ || selected_.get() == go) return;
    selecting_ = true;
    GameObject* old = selected_.get();
    selected_ = go;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.get();
    if (old == newEnter) return;
    GameObject* common = CommonAncestor(old, newEnter);
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter ? newEnter->transform() : nullptr; t && t->gameObject() != common; t = t->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessPress(PointerEventData& data) {
    GameObject* go = data.pointerCurrentRaycast.gameObject.get();
    data.eligibleForClick = true;
    data.delta = Vector2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(go);
    HandlePointerExitAndEnter(data, go);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        go, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    data.clickCount = 1;
    data.pointerPress = pressed;
    data.rawPointerPress = go;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(go);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, bool isFinger) {
    GameObject* go = data.pointerCurrentRaycast.gameObject.get();
    GameObject* pressed = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    if (pressed && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    if (isFinger) HandlePointerExitAndEnter(data, nullptr);
}

bool EventSystem::ShouldStartDrag(const PointerEventData& data) const {
    if (!data.useDragThreshold) return true;
    const Vector2 d = data.pressPosition - data.position;
    const float threshold = static_cast<float>(pixelDragThreshold);
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging && ShouldStartDrag(data)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    if (data.pointerPress.get() != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessScroll(PointerEventData& data) {
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel == Vector2(0.0f)) return;
    data.scrollDelta = wheel;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::ProcessTouch(const Touch& touch) {
    const bool isMouse = touch.fingerId == Touch::kMouseFingerId;
    PointerEventData& data = GetOrCreate(touch.fingerId);
    data.button = PointerButton::Left;
    data.position = touch.position;
    data.delta = touch.phase == TouchPhase::Began ? Vector2(0.0f) : touch.deltaPosition;
    data.scrollDelta = Vector2(0.0f);
    Raycast(data);
    if (touch.phase == TouchPhase::Began) ProcessPress(data);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        ProcessRelease(data, !isMouse);
        if (!isMouse) RemovePointer(touch.fingerId);
        return;
    }
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
    ProcessDrag(data);
    if (isMouse) ProcessScroll(data);
}

void EventSystem::ProcessMouseHover() {
    PointerEventData& data = GetOrCreate(Touch::kMouseFingerId);
    data.position = Input::mousePosition();
    data.delta = Input::mouseDelta();
    data.scrollDelta = Vector2(0.0f);
    Raycast(data);
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
    ProcessScroll(data);
}

void EventSystem::Process() {
    bool mouseSeen = false, fingers = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        mouseSeen = mouseSeen || touch.fingerId == Touch::kMouseFingerId;
        fingers = fingers || touch.fingerId != Touch::kMouseFingerId;
        ProcessTouch(touch);
    }
    if (!mouseSeen && !fingers && Input::mousePresent()) ProcessMouseHover();
    if (GameObject* selected = selected_.get())
        ExecuteEvents::Execute<IUpdateSelectedHandler>(selected,
                                                       [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

}  // namespace engine
