#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Critically damped spring towards `target` (the game-programming-gems smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// How far an over-pulled edge moves: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    const float magnitude = (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretching < 0 ? -magnitude : magnitude;
}
}  // namespace

void ScrollRect::Describe(Fields<ScrollRect>& f) {
    Behaviour::Describe(f);
    f.Field("content", &ScrollRect::content);
    f.Field("viewport", &ScrollRect::viewport);
    f.Field("horizontal", &ScrollRect::horizontal);
    f.Field("vertical", &ScrollRect::vertical);
    f.Field("movementType", &ScrollRect::movementType);
    f.Field("elasticity", &ScrollRect::elasticity);
    f.Field("inertia", &ScrollRect::inertia);
    f.Field("decelerationRate", &ScrollRect::decelerationRate);
    f.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    const Rect vr = view->rect();
    viewBounds_ = {vr.min(), vr.max()};
    Bounds b{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    for (const Vector3& corner : c->GetWorldCorners()) {
        Vector2 local;
        if (!view->WorldToLocal(Vector2(corner), local)) return;
        b.min = glm::min(b.min, local);
        b.max = glm::max(b.max, local);
    }
    // Content smaller than the view is treated as view-sized, around its pivot.
    Vector2 size = b.size();
    Vector2 centre = (b.min + b.max) * 0.5f;
    const Vector2 excess = viewBounds_.size() - size;
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds_.size()[axis];
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0.0f);
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    if (horizontal) {
        const float maxOffset = viewBounds_.max.x - max.x, minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float maxOffset = viewBounds_.max.y - max.y, minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) velocity_ = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content || !view) return;
    UpdateBounds();
    if (!view->WorldToLocal(eventData.position, pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content || !view) return;
    Vector2 local;
    if (!view->WorldToLocal(eventData.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;  // wheel away from the user shows what lies above
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == ScrollMovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    scrolling_ = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == ScrollMovementType::Elastic && offset[axis] != 0) {
                    float speed = velocity_[axis];
                    const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                    position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[axis] = speed;
                } else if (inertia) {
                    velocity_[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0;
                }
            }
            if (movementType == ScrollMovementType::Clamped)
                position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = glm::mix(velocity_, newVelocity, std::min(dt * 10.0f, 1.0f));
        }
    }
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        c->anchoredPosition() != prevPosition_) {
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2(0.0f);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    const float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    if (contentSize <= viewSize + 1e-4f) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 position = c->anchoredPosition();
    const float target = position[axis] + contentMin - contentBounds_.min[axis];
    if (std::fabs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        c->SetAnchoredPosition(position);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace engine
