#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
ObjectId IdOf(const Transform* t) { return t ? t->id() : ObjectId{}; }
}  // namespace

void RectTransform::Describe(Fields<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin_);
    f.Field("anchorMax", &RectTransform::anchorMax_);
    f.Field("pivot", &RectTransform::pivot_);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    f.Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::Awake() {
    applied_ = false;
    ApplyPosition();
}

void RectTransform::SetWorldPosition(Vector2 point) {
    const Transform* parent = transform()->parent();
    const Vector3 world(point.x, point.y, transform()->position().z);
    const Vector2 local(parent ? parent->InverseTransformPoint(world) : world);
    SetAnchoredPosition(local - AnchorReference());
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->size() : Vector2(0.0f);
}

Vector2 RectTransform::size() const {
    Vector2 s = parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return glm::max(s, Vector2(0.0f));
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return Vector2(0.0f);
    const Rect pr = p->rect();
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + Vector2(pr.width, pr.height) * anchor;
}

void RectTransform::SyncFromTransform() const {
    if (!applied_) return;
    const Transform* t = transform();
    const Vector2 local(t->localPosition());
    if (IdOf(t->parent()) != lastParent_) {
        // Reparented. Unchanged local values mean "keep the layout values"; otherwise the world
        // position was kept and the anchored position follows from it.
        // The Transform catches up at the next ApplyPosition.
        lastParent_ = IdOf(t->parent());
        if (local != lastWritten_) anchoredPosition_ = local - AnchorReference();
        lastWritten_ = local;
        return;
    }
    if (local != lastWritten_) {
        anchoredPosition_ += local - lastWritten_;
        lastWritten_ = local;
    }
}

void RectTransform::ApplyPosition() {
    SyncFromTransform();
    Transform* t = transform();
    const Vector2 target = AnchorReference() + anchoredPosition_;
    const Vector3 lp = t->localPosition();
    if (lp.x != target.x || lp.y != target.y) t->SetLocalPosition({target.x, target.y, lp.z});
    lastWritten_ = target;
    lastParent_ = IdOf(t->parent());
    applied_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyPosition();
}

void RectTransform::SetPivot(Vector2 v) {
    SyncFromTransform();
    pivot_ = v;
    ApplyPosition();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SyncFromTransform();
    anchoredPosition_ = v;
    ApplyPosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SyncFromTransform();
    sizeDelta_ = v;
    ApplyPosition();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - (anchoredPosition() - sizeDelta_ * pivot_);
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + offset * (Vector2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - (anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_));
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.yMax(), 0}),
            t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.y, 0})};
}

Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    Vector2 lo(c[0]), hi(c[0]);
    for (const Vector3& p : c) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::WorldToLocal(Vector2 point, Vector2& local) const {
    const Vector3 p = transform()->InverseTransformPoint({point.x, point.y, transform()->position().z});
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = Vector2(p);
    return true;
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    Vector2 local;
    if (!WorldToLocal(point, local)) return false;
    const Rect r = rect();
    return r.width > 0 && r.height > 0 && local.x >= r.x && local.x <= r.xMax() && local.y >= r.y &&
           local.y <= r.yMax();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    SyncFromTransform();
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    ApplyPosition();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    SyncFromTransform();
    sizeDelta_[axis] = size - parentSize()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    ApplyPosition();
}

}  // namespace engine
