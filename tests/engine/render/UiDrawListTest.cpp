#include <gtest/gtest.h>

#include "AllocationScope.h"
#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"

using namespace engine;

namespace {

const Rect kFullUv{0, 0, 1, 1};

std::shared_ptr<Texture> MakeTexture(const char* name) { return std::make_shared<Texture>(name, 8, 8); }

Color ColorOfVertex(const UiVertex& v) {
    return {static_cast<float>(v.color & 0xFF) / 255.0f, static_cast<float>(v.color >> 8 & 0xFF) / 255.0f,
            static_cast<float>(v.color >> 16 & 0xFF) / 255.0f, static_cast<float>(v.color >> 24) / 255.0f};
}

}  // namespace

TEST(UiDrawList, BatchesBreakOnTextureAndClipChangesOnly) {
    auto a = MakeTexture("a"), b = MakeTexture("b");
    UiDrawList list;
    list.AddQuad(Rect{0, 0, 10, 10}, a.get(), kFullUv, Color::White());
    list.AddQuad(Rect{10, 0, 10, 10}, a.get(), kFullUv, Color::White());
    list.AddQuad(Rect{20, 0, 10, 10}, b.get(), kFullUv, Color::White());
    list.PushClipRect({0, 0, 100, 100});
    list.AddQuad(Rect{30, 0, 10, 10}, b.get(), kFullUv, Color::White());
    list.PushClipRect({50, 50, 100, 100});  // intersects to 50,50 .. 100,100
    list.AddQuad(Rect{60, 60, 10, 10}, b.get(), kFullUv, Color::White());
    list.PopClipRect();
    list.PopClipRect();
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_EQ(list.batches()[0].indexCount, 12u);
    EXPECT_FALSE(list.batches()[1].clipped);
    EXPECT_TRUE(list.batches()[2].clipped);
    EXPECT_EQ(list.batches()[2].clip, (Rect{0, 0, 100, 100}));
    EXPECT_EQ(list.batches()[3].clip, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(list.vertices().size(), 20u);
    EXPECT_EQ(list.indices().size(), 30u);
}

TEST(UiDrawList, QuadsOutsideTheClipAndFullyClearQuadsAreDropped) {
    UiDrawList list;
    list.PushClipRect({0, 0, 50, 50});
    list.AddQuad(Rect{60, 0, 10, 10}, nullptr, kFullUv, Color::White());   // right of the clip
    list.AddQuad(Rect{0, 50, 10, 10}, nullptr, kFullUv, Color::White());   // touching the top edge only
    list.AddQuad(Rect{45, 45, 10, 10}, nullptr, kFullUv, Color::White());  // partly inside: kept, scissored
    list.PopClipRect();
    list.AddQuad(Rect{0, 0, 10, 10}, nullptr, kFullUv, Color{1, 1, 1, 0});
    EXPECT_EQ(list.vertices().size(), 4u);
}

TEST(UiDrawList, UnbalancedClipCallsAreWarnedAndRecovered) {
    ScopedLogCapture log;
    UiDrawList list;
    list.PopClipRect();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UiDrawList: PopClipRect without a matching PushClipRect"));
    list.PushClipRect({0, 0, 1, 1});
    list.Clear();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UiDrawList: 1 clip rectangles were pushed and never popped"));
    list.AddQuad(Rect{10, 10, 5, 5}, nullptr, kFullUv, Color::White());
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_FALSE(list.batches()[0].clipped);
}

TEST(UiDrawList, SlicedSpriteKeepsBordersAtPixelSize) {
    auto texture = std::make_shared<Texture>("panel", 32, 32);
    auto sprite = Sprite::Create(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, "panel", Vector4(8, 8, 8, 8));
    UiDrawList list;
    list.AddSlicedSprite(*sprite, {100, 100, 200, 50}, Color::White());
    ASSERT_EQ(list.vertices().size(), 36u);  // nine cells
    // Bottom-left cell: 8 × 8 pixels, uv 0 .. 0.25.
    EXPECT_EQ(list.vertices()[2].x, 108.0f);
    EXPECT_EQ(list.vertices()[2].y, 108.0f);
    EXPECT_FLOAT_EQ(list.vertices()[2].u, 0.25f);
    // Top-right corner of the whole.
    EXPECT_EQ(list.vertices()[34].x, 300.0f);
    EXPECT_EQ(list.vertices()[34].y, 150.0f);
}

TEST(UiDrawList, TransformRotatesWhatWasAdded) {
    UiDrawList list;
    list.AddQuad(Rect{0, 0, 10, 10}, nullptr, kFullUv, Color::White());
    size_t first = list.vertexCount();
    list.AddQuad(Rect{0, 0, 10, 10}, nullptr, kFullUv, Color::White());
    glm::mat3 rotate90(0, 1, 0, -1, 0, 0, 0, 0, 1);  // columns: x → y, y → -x
    list.TransformVertices(first, rotate90);
    EXPECT_EQ(list.vertices()[1].x, 10.0f);  // untouched
    EXPECT_NEAR(list.vertices()[first + 1].x, 0.0f, 1e-5f);
    EXPECT_NEAR(list.vertices()[first + 1].y, 10.0f, 1e-5f);
}

class UiTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Default();
        ASSERT_NE(font_, nullptr);
    }
    std::shared_ptr<Font> font_;
};

TEST_F(UiTextTest, TextRunPlacesGlyphsAlongTheBaselineWithPerGlyphColours) {
    UiDrawList list;
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    const Color colours[] = {red, red, green};  // 孵 化 进; the rest uses the run colour
    Vector2 end = list.AddText(*font_, 24, {100, 200}, "孵化进度：50%", Color::White(), colours);
    EXPECT_NEAR(end.x, 100 + font_->MeasureLine("孵化进度：50%", 24), 1.0f);
    EXPECT_EQ(end.y, 200.0f);
    ASSERT_EQ(list.vertices().size(), 8u * 4u);  // eight inked glyphs
    EXPECT_EQ(ColorOfVertex(list.vertices()[0]), red);
    EXPECT_EQ(ColorOfVertex(list.vertices()[8]), green);
    EXPECT_EQ(ColorOfVertex(list.vertices()[12]), Color::White());
    for (size_t q = 1; q < 8; ++q) EXPECT_GT(list.vertices()[q * 4].x, list.vertices()[(q - 1) * 4].x);
    // Glyphs straddle the baseline: ink from below to above y = 200.
    EXPECT_LT(list.vertices()[0].y, 200.0f + 1);
    EXPECT_GT(list.vertices()[2].y, 210.0f);
}

TEST_F(UiTextTest, NewlineStartsOneLineHeightLower) {
    UiDrawList list;
    Vector2 end = list.AddText(*font_, 20, {10, 100}, "A\nB", Color::White());
    EXPECT_NEAR(end.y, 100 - font_->LineHeight(20), 1e-4f);
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_NEAR(list.vertices()[4].x - 10, list.vertices()[0].x - 10, 3.0f);  // both at the line start
}

TEST_F(UiTextTest, InlineSpriteAdvancesThePen) {
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>("icon", 64, 32));
    UiDrawList list;
    Vector2 pen = list.AddInlineSprite(*sprite, {50, 60}, 20, Color::White());
    EXPECT_EQ(pen, Vector2(90, 60));  // aspect 2:1 at height 20
}

TEST_F(UiTextTest, RefillingAFrameOnceGlyphsAreCachedAllocatesNothing) {
    UiDrawList list;
    auto panel = MakeTexture("panel");
    auto fill = [&] {
        list.Clear();
        list.AddQuad(Rect{0, 0, 300, 80}, panel.get(), kFullUv, Color{0.2f, 0.2f, 0.3f, 0.8f});
        list.PushClipRect({0, 0, 300, 80});
        list.AddText(*font_, 28, {10, 30}, "孵化进度：50%", Color::White());
        list.PopClipRect();
        font_->MeasureText("孵化进度：50%\n速度 12.3", 28);
    };
    fill();  // caches glyphs and grows the buffers
    rendertest::AllocationScope scope;
    for (int i = 0; i < 3; ++i) fill();
    EXPECT_EQ(scope.count(), 0u);
}
