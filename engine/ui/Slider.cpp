#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

void Slider::Describe(Fields<Slider>& f) {
    Selectable::Describe(f);
    f.Field("fillRect", &Slider::fillRect);
    f.Field("handleRect", &Slider::handleRect);
    f.Field("direction", &Slider::direction);
    f.Field("minValue", &Slider::minValue_);
    f.Field("maxValue", &Slider::maxValue_);
    f.Field("wholeNumbers", &Slider::wholeNumbers_);
    f.Field("value", &Slider::value_);
}

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float c = std::clamp(v, lo, hi);
    if (wholeNumbers_) c = std::round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float nv = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 min(0.0f), max(1.0f);
        auto* image = fill->gameObject()->GetComponent<UiImage>();
        if (image && image->type == ImageType::Filled) {
            image->fillAmount = nv;
        } else if (reversed()) {
            min[a] = 1.0f - nv;
        } else {
            max[a] = nv;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min(0.0f), max(1.0f);
        min[a] = max[a] = reversed() ? 1.0f - nv : nv;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::DragArea() const {
    if (RectTransform* h = handleRect.get()) return h->parentRect();
    if (RectTransform* f = fillRect.get()) return f->parentRect();
    return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = DragArea();
    if (!area) return;
    Vector2 local;
    if (!area->WorldToLocal(eventData.position, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float length = a == 0 ? r.width : r.height;
    if (length <= 0) return;
    const float start = a == 0 ? r.x : r.y;
    float t = std::clamp((local[a] - grabOffset_[a] - start) / length, 0.0f, 1.0f);
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable() || eventData.button != PointerButton::Left) return;
    Selectable::OnPointerDown(eventData);
    grabOffset_ = Vector2(0.0f);
    RectTransform* handle = handleRect.get();
    if (handle && handle->ContainsWorldPoint(eventData.position)) {
        // Grabbing the handle keeps it under the finger instead of jumping its centre there.
        Vector2 inHandle;
        if (handle->WorldToLocal(eventData.position, inHandle)) grabOffset_ = inHandle - handle->rect().center();
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable() || eventData.button != PointerButton::Left) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
