#pragma once
// The UI image widget (type name "Image" in scene files): a sprite or a plain colour over its rectangle,
// optionally nine-sliced or partly filled. (engine::Image is the renderer's pixel buffer.)

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RenderHeaders.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
/// Filled images: which way the fill grows. `fillOrigin` 0 starts at the left (bottom), 1 at the right (top).
enum class FillMethod { Horizontal, Vertical };

template <>
struct EnumNames<ImageType> {
    static std::span<const std::pair<ImageType, const char*>> Get() {
        static const std::pair<ImageType, const char*> n[] = {
            {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}};
        return n;
    }
};
template <>
struct EnumNames<FillMethod> {
    static std::span<const std::pair<FillMethod, const char*>> Get() {
        static const std::pair<FillMethod, const char*> n[] = {{FillMethod::Horizontal, "Horizontal"},
                                                               {FillMethod::Vertical, "Vertical"}};
        return n;
    }
};

/// Without a sprite it draws a solid rectangle of `color`. Its preferred layout size is the sprite's
/// pixel size.
class UiImage : public Graphic, public ILayoutElement {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// 0..1, Filled only.
    float fillAmount = 1.0f;
    /// Sliced images: false leaves the middle cell out (an outline's middle is see-through, and
    /// drawing it would only blend nothing over every pixel the frame holds).
    bool fillCenter = true;
    /// Simple images: shrink the drawn quad to keep the sprite's width-to-height ratio.
    bool preserveAspect = false;

    /// Sets `sprite` (null for a plain colour).
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }

    void Draw(UiDrawContext& context) override;
    float MinSize(int) const override { return 0.0f; }
    float PreferredSize(int axis) const override;

    static void Describe(Fields<UiImage>& f);

private:
    void DrawSliced(UiDrawContext& context, const Rect& r, const Color& c);
};

}  // namespace engine
