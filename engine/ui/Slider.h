#pragma once
// A value between a minimum and a maximum, set by dragging its handle or from code.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static std::span<const std::pair<SliderDirection, const char*>> Get() {
        static const std::pair<SliderDirection, const char*> n[] = {{SliderDirection::LeftToRight, "LeftToRight"},
                                                                    {SliderDirection::RightToLeft, "RightToLeft"},
                                                                    {SliderDirection::BottomToTop, "BottomToTop"},
                                                                    {SliderDirection::TopToBottom, "TopToBottom"}};
        return n;
    }
};

/// The value is clamped to [min, max] and rounded when `wholeNumbers`; onValueChanged is raised only
/// when it actually changes. The fill rectangle's anchors (or a filled image's amount) and the
/// handle's anchors follow the value. A press on the track jumps there; a press on the handle
/// keeps the grab offset while dragging.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

    static void Describe(Fields<Slider>& f);

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    RectTransform* DragArea() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Vector2 grabOffset_{0.0f};
};

}  // namespace engine
