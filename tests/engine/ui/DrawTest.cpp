#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

class DrawTest : public test::UiScene {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    const UiDrawList& Frame() {
        ui.SetDrawingEnabled(true);
        Step();
        return ui.drawList();
    }
    static Vector2 Vertex(const UiDrawList& l, size_t i) { return {l.vertices()[i].x, l.vertices()[i].y}; }
    static uint8_t Alpha(const UiDrawList& l, size_t i) { return static_cast<uint8_t>(l.vertices()[i].color >> 24); }
};

TEST_F(DrawTest, HeadlessDrawsNothing) {
    MakeWidget<UiImage>(canvas, "Panel", {0, 0}, {100, 100});
    Step();
    EXPECT_TRUE(ui.drawList().empty());
}

TEST_F(DrawTest, ImagesDrawInHierarchyOrderAtTheirScreenRectangles) {
    auto* back = MakeWidget<UiImage>(canvas, "Back", {0, 0}, {200, 100});
    back->color = {1, 0, 0, 1};
    MakeWidget<UiImage>(canvas, "Front", {100, 0}, {50, 50});
    const UiDrawList& list = Frame();
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(Vertex(list, 0), Vector2(860, 490));
    EXPECT_EQ(Vertex(list, 2), Vector2(1060, 590));
    EXPECT_EQ(list.vertices()[0].color, UiDrawList::PackColor({1, 0, 0, 1}));
    EXPECT_EQ(Vertex(list, 4), Vector2(1035, 515));
}

TEST_F(DrawTest, CanvasGroupsFadeAndHiddenObjectsDoNotDraw) {
    GameObject* panel = MakeRect(canvas, "Panel", {0, 0}, {300, 300});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = MakeRect(panel, "Inner", {0, 0}, {300, 300});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeWidget<UiImage>(inner, "Image", {0, 0}, {100, 100});
    MakeWidget<UiImage>(canvas, "Off", {0, 0}, {100, 100})->gameObject()->SetActive(false);
    const UiDrawList& list = Frame();
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(Alpha(list, 0), 64);  // 0.25 of 255, rounded
}

TEST_F(DrawTest, MaskClipsItsChildren) {
    GameObject* viewport = MakeRect(canvas, "Viewport", {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    MakeWidget<UiImage>(viewport, "Inside", {0, 0}, {50, 50});
    MakeWidget<UiImage>(viewport, "Outside", {500, 0}, {50, 50});  // wholly clipped away
    const UiDrawList& list = Frame();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_TRUE(list.batches()[0].clipped);
    EXPECT_EQ(list.batches()[0].clip, (Rect{860, 440, 200, 200}));
    EXPECT_EQ(list.vertices().size(), 4u);
}

TEST_F(DrawTest, FilledImageDrawsItsFraction) {
    auto* bar = MakeWidget<UiImage>(canvas, "Energy", {0, 0}, {200, 20});
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.25f;
    const UiDrawList& list = Frame();
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(Vertex(list, 0), Vector2(860, 530));
    EXPECT_EQ(Vertex(list, 1), Vector2(910, 530));
}

TEST_F(DrawTest, SlicedImagesDrawNineCellsOrEightWithoutTheirMiddle) {
    Image pixels;
    pixels.width = pixels.height = 32;
    pixels.pixels.assign(32 * 32 * 4, 255);
    auto sprite = Sprite::Create(Texture::FromImage(pixels, "Frame"), Rect{0, 0, 32, 32}, {0.5f, 0.5f}, "Frame",
                                 Vector4(8.0f));
    auto* filled = MakeWidget<UiImage>(canvas, "Filled", {0, 0}, {200, 100});
    auto* outline = MakeWidget<UiImage>(canvas, "Outline", {0, 0}, {200, 100});
    for (UiImage* image : {filled, outline}) {
        image->sprite = sprite;
        image->type = ImageType::Sliced;
    }
    outline->fillCenter = false;
    const UiDrawList& list = Frame();
    ASSERT_EQ(list.vertices().size(), (9u + 8u) * 4u);
    // The outline's eight cells leave the middle rectangle (the border in from each edge) empty.
    const Rect middle = Rect::MinMax(860 + 8, 490 + 8, 1060 - 8, 590 - 8);
    for (size_t q = 9; q < 17; ++q) {
        const Vector2 a = Vertex(list, q * 4), c = Vertex(list, q * 4 + 2);
        const Vector2 centre = (a + c) * 0.5f;
        EXPECT_FALSE(middle.Contains(centre)) << "cell " << q - 9;
    }
}

TEST_F(DrawTest, TextDrawsGlyphsWithTheSystemFont) {
    TextMetrics::SetOverride(nullptr);  // real glyphs need the real font
    if (!Font::Default()) GTEST_SKIP() << "no CJK font installed";
    auto* text = MakeWidget<Text>(canvas, "Tip", {0, 0}, {400, 100});
    text->fontSize = 40;
    text->SetText("孵化<color=red>进度</color>");
    const UiDrawList& list = Frame();
    ASSERT_EQ(list.vertices().size(), 16u);  // four glyph quads
    EXPECT_EQ(list.vertices()[8].color, UiDrawList::PackColor({1, 0, 0, 1}));
    // The first glyph starts near the rectangle's left edge and below its top.
    EXPECT_NEAR(Vertex(list, 0).x, 760, 8);
    EXPECT_LT(Vertex(list, 2).y, 590);
}

}  // namespace
}  // namespace engine
