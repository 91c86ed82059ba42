#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "AllocationScope.h"
#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/FontLocator.h"

using namespace engine;

namespace {

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font_ = Font::LoadSystem(); }
    static void TearDownTestSuite() { font_.reset(); }
    static std::shared_ptr<Font> font_;
};
std::shared_ptr<Font> FontTest::font_;

}  // namespace

TEST_F(FontTest, SystemFontDrawsChinese) {
    ASSERT_NE(font_, nullptr) << "install fonts-wqy-microhei";
    EXPECT_EQ(font_->familyName(), "WenQuanYi Micro Hei");
    for (char32_t cp : {U'孵', U'化', U'进', U'度', U'：', U'5', U'%'})
        EXPECT_TRUE(font_->HasGlyph(cp)) << static_cast<uint32_t>(cp);
}

TEST(FontLocator, RefusesTheSubstituteForAnUnknownFamily) {
    EXPECT_FALSE(FontLocator::Find("No Such Family 12345").has_value());
    auto found = FontLocator::Find("wenquanyi micro hei");  // case does not matter
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->file.find("wqy-microhei"), std::string::npos);
    EXPECT_EQ(found->faceIndex, 0);
}

TEST(FontLoad, NoUsableFamilyLogsAnError) {
    ScopedLogCapture log;
    const std::array<std::string_view, 1> families = {"No Such Family 12345"};
    EXPECT_EQ(Font::LoadSystem(families), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Fonts: no installed font can draw Chinese; install fonts-wqy-microhei"));
}

TEST(FontLoad, BadFilesAreErrors) {
    ScopedLogCapture log;
    EXPECT_EQ(Font::LoadFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font '/nonexistent/font.ttf': the file cannot be read"));
    EXPECT_EQ(TrueTypeFace::Open({1, 2, 3}, 0, "tiny"), nullptr);
    EXPECT_EQ(TrueTypeFace::Open(std::vector<uint8_t>(64, 0x41), 0, "junk"), nullptr);
    // Files are mapped, not read: a junk file and an empty one are refused all the same.
    const auto junk =
        std::filesystem::temp_directory_path() / ("FontLoad.BadFilesAreErrors." + std::to_string(::getpid()) + ".ttf");
    std::ofstream(junk, std::ios::binary) << std::string(64, 'A');
    EXPECT_EQ(Font::LoadFile(junk.string()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font '" + junk.string() + "': face 0 cannot be read") ||
                log.Contains(LogLevel::Error, "Font '" + junk.string() + "': there is no face 0 in the file"));
    std::ofstream(junk, std::ios::binary | std::ios::trunc).flush();
    EXPECT_EQ(Font::LoadFile(junk.string()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font '" + junk.string() + "': the file is empty or cannot be mapped"));
    std::filesystem::remove(junk);
}

TEST_F(FontTest, MeasuringMatchesTheGlyphAdvancesAndNeedsNoGl) {
    ASSERT_NE(font_, nullptr);
    const int size = 32;
    const std::string_view text = "孵化进度：50%";
    float sum = 0;
    for (char32_t cp : {U'孵', U'化', U'进', U'度', U'：', U'5', U'0', U'%'}) sum += font_->GetGlyph(cp, size).advance;
    float measured = font_->MeasureLine(text, size);
    EXPECT_NEAR(measured, sum, 2.0f);  // kerning may shift a pair by a pixel or so
    // Chinese glyphs advance one em.
    EXPECT_NEAR(font_->GetGlyph(U'孵', size).advance, static_cast<float>(size), 1.0f);
    Vector2 block = font_->MeasureText("孵化\n进度：50%", size);
    EXPECT_NEAR(block.x, font_->MeasureLine("进度：50%", size), 1e-3f);
    EXPECT_NEAR(block.y, 2 * font_->LineHeight(size), 1e-3f);
    EXPECT_GT(font_->Ascent(size), 0);
    EXPECT_LT(font_->Descent(size), 0);
}

TEST_F(FontTest, GlyphsAreCachedPerCodePointAndSize) {
    ASSERT_NE(font_, nullptr);
    size_t before = font_->cachedGlyphCount();
    const Font::Glyph& a = font_->GetGlyph(U'龙', 20);
    EXPECT_EQ(font_->cachedGlyphCount(), before + 1);
    EXPECT_EQ(&font_->GetGlyph(U'龙', 20), &a);
    EXPECT_EQ(font_->cachedGlyphCount(), before + 1);
    font_->GetGlyph(U'龙', 40);
    EXPECT_EQ(font_->cachedGlyphCount(), before + 2);
    EXPECT_NEAR(font_->GetGlyph(U'龙', 40).advance, 2 * a.advance, 1.0f);
    EXPECT_FALSE(a.rasterized);
}

TEST_F(FontTest, GlyphsFirstSeenMidGameCostNoAllocationAndEarlierOnesStayPut) {
    ASSERT_NE(font_, nullptr);
    // As in the game after start-up: a few glyphs cached, then new text appears (a size no other
    // test uses, so every glyph below is new).
    Font* f = font_.get();
    const Font::Glyph& first = f->GetRenderGlyph(U'速', 23);
    const Rect firstUv = first.uv;
    {
        rendertest::AllocationScope scope;
        for (char32_t cp = U'一'; cp < U'一' + 200; ++cp) f->GetRenderGlyph(cp, 23);  // a new tip's text
        EXPECT_EQ(scope.count(), 0u);
    }
    // Past the first block and several index growths (these may allocate), every reference handed
    // out earlier still points at its glyph.
    for (char32_t cp = U'一'; cp < U'一' + 3000; ++cp) f->GetGlyph(cp, 19);
    EXPECT_EQ(&f->GetRenderGlyph(U'速', 23), &first);
    EXPECT_EQ(first.uv.x, firstUv.x);
    EXPECT_EQ(first.uv.y, firstUv.y);
    EXPECT_NEAR(f->GetGlyph(U'一' + 2999, 19).advance * 2, f->GetGlyph(U'一' + 2999, 38).advance, 1.0f);
}

TEST_F(FontTest, RasterisedGlyphInkLandsInTheAtlas) {
    ASSERT_NE(font_, nullptr);
    const Font::Glyph& g = font_->GetRenderGlyph(U'进', 48);
    ASSERT_TRUE(g.rasterized);
    ASSERT_NE(g.texture, nullptr);
    EXPECT_GT(g.x1 - g.x0, 20);
    EXPECT_GT(g.y1 - g.y0, 20);
    EXPECT_GT(g.y1, 0);  // above the baseline
    const int page = font_->atlas().pageSize();
    int x0 = static_cast<int>(g.uv.x * page), y0 = static_cast<int>(g.uv.y * page);
    int w = static_cast<int>(g.x1 - g.x0), h = static_cast<int>(g.y1 - g.y0);
    int inked = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) inked += g.texture->GetPixel(x, y).a > 0.5f;
    EXPECT_GT(inked, w * h / 10);
    // The gap around the slot stays clear.
    for (int x = x0; x < x0 + w; ++x) EXPECT_EQ(g.texture->GetPixel(x, y0 + h).a, 0.0f);
    // A space has an advance and no bitmap.
    const Font::Glyph& space = font_->GetRenderGlyph(U' ', 48);
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(space.texture, nullptr);
}

TEST_F(FontTest, OutOfRangeSizesAreClamped) {
    ASSERT_NE(font_, nullptr);
    EXPECT_EQ(&font_->GetGlyph(U'a', 0), &font_->GetGlyph(U'a', 1));
    EXPECT_EQ(&font_->GetGlyph(U'a', 100000), &font_->GetGlyph(U'a', 512));
}
