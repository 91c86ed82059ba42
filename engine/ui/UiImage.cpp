#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/ui/RenderHeaders.h"
#include "engine/ui/ScreenMapping.h"

namespace engine {

namespace {
const Rect kFullUv{0, 0, 1, 1};

// The part of `r` (and of its uv rectangle) a fill of `amount` covers.
void ApplyFill(Rect& r, Rect& uv, FillMethod method, int origin, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    const bool horizontal = method == FillMethod::Horizontal;
    float& pos = horizontal ? r.x : r.y;
    float& len = horizontal ? r.width : r.height;
    float& uvPos = horizontal ? uv.x : uv.y;
    float& uvLen = horizontal ? uv.width : uv.height;
    if (origin == 1) {
        pos += len * (1.0f - amount);
        uvPos += uvLen * (1.0f - amount);
    }
    len *= amount;
    uvLen *= amount;
}
}  // namespace

void UiImage::Describe(Fields<UiImage>& f) {
    Graphic::Describe(f);
    f.Field("sprite", &UiImage::sprite);
    // "type" names the component in scene files, so the image type is read as "imageType".
    f.Field("imageType", &UiImage::type);
    f.Field("fillMethod", &UiImage::fillMethod);
    f.Field("fillOrigin", &UiImage::fillOrigin);
    f.Field("fillAmount", &UiImage::fillAmount);
    f.Field("preserveAspect", &UiImage::preserveAspect);
    f.Field("fillCenter", &UiImage::fillCenter);
}

float UiImage::PreferredSize(int axis) const {
    if (!sprite) return 0.0f;
    return axis == 0 ? sprite->rect().width : sprite->rect().height;
}

void UiImage::Draw(UiDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt || !context.list) return;
    Rect r = rt->rect();
    const Color c = FinalColor(context.groupAlpha);
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    if (type == ImageType::Sliced && sprite && sprite->border() != Vector4(0.0f)) {
        DrawSliced(context, r, c);
        return;
    }
    Rect uv = sprite ? sprite->uvRect() : kFullUv;
    if (type == ImageType::Filled) {
        ApplyFill(r, uv, fillMethod, fillOrigin, fillAmount);
        if (r.width <= 0 || r.height <= 0) return;
    } else if (preserveAspect && sprite && sprite->rect().height > 0) {
        const float aspect = sprite->rect().width / sprite->rect().height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }
    const ScreenMapping m = ScreenMapping::Of(*transform());
    context.list->AddQuad(m.Quad(r), sprite ? sprite->texture().get() : nullptr, uv, c);
}

void UiImage::DrawSliced(UiDrawContext& context, const Rect& r, const Color& c) {
    // Borders keep their size in canvas units (the sprite's pixels), shrinking together when the
    // rectangle is smaller than both borders; the middle stretches.
    const Vector4 b = sprite->border();  // left, bottom, right, top
    const Rect& uv = sprite->uvRect();
    const Rect& px = sprite->rect();
    const float shrinkX = std::min(1.0f, r.width / std::max(b.x + b.z, 1e-6f));
    const float shrinkY = std::min(1.0f, r.height / std::max(b.y + b.w, 1e-6f));
    const float xs[4] = {r.x, r.x + b.x * shrinkX, r.xMax() - b.z * shrinkX, r.xMax()};
    const float ys[4] = {r.y, r.y + b.y * shrinkY, r.yMax() - b.w * shrinkY, r.yMax()};
    const float us[4] = {uv.x, uv.x + uv.width * b.x / px.width, uv.xMax() - uv.width * b.z / px.width, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * b.y / px.height, uv.yMax() - uv.height * b.w / px.height, uv.yMax()};
    const ScreenMapping m = ScreenMapping::Of(*transform());
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            const Rect cell = Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            if (cell.width <= 0 || cell.height <= 0) continue;
            context.list->AddQuad(m.Quad(cell), sprite->texture().get(),
                                  Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1]), c);
        }
    }
}

}  // namespace engine
