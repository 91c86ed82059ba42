#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    if (!rect_) rect_ = GetComponent<RectTransform>();
    return rect_.get();
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->IsLive()) return c;
    return nullptr;
}

Color Graphic::FinalColorOf(const Color& base, float groupAlpha) const {
    Color c = base * tint_;
    c.a *= alphaMultiplier_ * groupAlpha;
    return c;
}

void Graphic::Draw(UiDrawContext&) {}

bool Graphic::RaycastContains(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
