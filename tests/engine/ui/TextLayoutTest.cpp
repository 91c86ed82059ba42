#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RenderHeaders.h"
#include "engine/ui/SpriteSet.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

// Fixed metrics at size 10: Latin 5 wide, CJK 10 wide, ascent 8, descent -2, line height 12.
class TextLayout : public ::testing::Test {
protected:
    FixedTextMetrics metrics;
    TextGenerator gen;
    TextSettings settings;
    TextLayout() { settings.fontSize = 10; }

    std::vector<std::string> Lines(std::string_view text, float width) {
        std::vector<RichTextSpan> spans;
        RichText::Parse(text, spans);
        settings.extents = {width, 1000};
        gen.Generate(spans, metrics, settings, nullptr);
        std::vector<std::string> lines;
        float lastY = 1;
        for (const TextGlyph& g : gen.glyphs()) {
            if (g.pen.y != lastY) {
                lines.emplace_back();
                lastY = g.pen.y;
            }
            Utf8::Append(lines.back(), g.cp);
        }
        return lines;
    }
};

TEST_F(TextLayout, LatinWrapsAtSpacesAndChineseBetweenCharacters) {
    EXPECT_EQ(Lines("aaa bbb ccc", 30), (std::vector<std::string>{"aaa ", "bbb ", "ccc"}));
    EXPECT_EQ(Lines("一二三四五", 30), (std::vector<std::string>{"一二三", "四五"}));
    // A word longer than the line breaks between its characters.
    EXPECT_EQ(Lines("abcdefghij", 20), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(Lines("ab\ncd", 100), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(TextLayout, ClosingPunctuationNeverStartsALine) {
    // "一二，" does not fit in 20; the comma stays with the character before it.
    EXPECT_EQ(Lines("一二，三", 20), (std::vector<std::string>{"一", "二，", "三"}));
}

TEST_F(TextLayout, AlignmentPlacesLinesInTheRectangle) {
    std::vector<RichTextSpan> spans;
    RichText::Parse("ab", spans);  // 10 wide, box 10 tall
    settings.extents = {100, 50};
    settings.alignment = TextAnchor::MiddleCenter;
    gen.Generate(spans, metrics, settings, nullptr);
    ASSERT_EQ(gen.glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(gen.glyphs()[0].pen.x, 45.0f);
    EXPECT_FLOAT_EQ(gen.glyphs()[0].pen.y, -20.0f - 8.0f);  // (50 - 10) / 2 down, then the ascent
    settings.alignment = TextAnchor::LowerRight;
    gen.Generate(spans, metrics, settings, nullptr);
    EXPECT_FLOAT_EQ(gen.glyphs()[0].pen.x, 90.0f);
    EXPECT_FLOAT_EQ(gen.glyphs()[0].pen.y, -40.0f - 8.0f);
}

TEST_F(TextLayout, TruncateDropsLinesThatDoNotFit) {
    std::vector<RichTextSpan> spans;
    RichText::Parse("a\nb\nc", spans);
    settings.extents = {100, 21};  // the first line needs 10, each further one 12 more
    gen.Generate(spans, metrics, settings, nullptr);
    EXPECT_EQ(gen.lineCount(), 1);
    settings.extents.y = 22;
    gen.Generate(spans, metrics, settings, nullptr);
    EXPECT_EQ(gen.lineCount(), 2);
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.extents.y = 5;
    gen.Generate(spans, metrics, settings, nullptr);
    EXPECT_EQ(gen.lineCount(), 3);
    EXPECT_FLOAT_EQ(gen.height(), 10.0f + 2 * 12.0f);
}

TEST_F(TextLayout, InlineSpriteTakesTheLineHeightAndItsAspect) {
    SpriteSet set;
    auto texture = std::make_shared<Texture>("icons", 64, 32);
    set.Add("VIDEO", Sprite::Create(texture, {0, 0, 40, 20}));
    std::vector<RichTextSpan> spans;
    RichText::Parse("a<sprite name=\"VIDEO\">b", spans);
    settings.extents = {100, 100};
    gen.Generate(spans, metrics, settings, &set);
    ASSERT_EQ(gen.glyphs().size(), 3u);
    EXPECT_NE(gen.glyphs()[1].sprite, nullptr);
    EXPECT_FLOAT_EQ(gen.glyphs()[1].spriteHeight, 10.0f);
    EXPECT_FLOAT_EQ(gen.glyphs()[1].advance, 20.0f);
    EXPECT_FLOAT_EQ(gen.glyphs()[2].pen.x, 25.0f);
    // A name the set lacks takes no space.
    RichText::Parse("a<sprite name=\"NONE\">b", spans);
    gen.Generate(spans, metrics, settings, &set);
    ASSERT_EQ(gen.glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(gen.glyphs()[1].pen.x, 5.0f);
}

TEST_F(TextLayout, ColoursFollowTheTags) {
    std::vector<RichTextSpan> spans;
    RichText::Parse("a<color=red>b</color>", spans);
    settings.extents = {100, 100};
    gen.Generate(spans, metrics, settings, nullptr);
    ASSERT_EQ(gen.glyphs().size(), 2u);
    EXPECT_FALSE(gen.glyphs()[0].hasColor);
    EXPECT_TRUE(gen.glyphs()[1].hasColor);
    EXPECT_EQ(gen.glyphs()[1].color, (Color{1, 0, 0, 1}));
}

using TextComponent = test::UiScene;

TEST_F(TextComponent, PreferredSizesAndCachedLayoutFollowTheText) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeWidget<Text>(canvas, "Label", {0, 0}, {30, 100});
    text->fontSize = 10;
    text->SetText("aaa bbb");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 35.0f);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 10.0f + 12.0f);  // wraps at the 30-unit width
    EXPECT_EQ(text->Layout().lineCount(), 2);
    text->SetText("aaa");
    EXPECT_EQ(text->Layout().lineCount(), 1);
    text->GetComponent<RectTransform>()->SetSizeDelta({100, 100});
    text->SetText("aaa bbb");
    EXPECT_EQ(text->Layout().lineCount(), 1);
}

TEST_F(TextComponent, MissingSpriteIsReportedOnce) {
    ScopedLogCapture log;
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeWidget<Text>(canvas, "Sign", {0, 0}, {300, 100});
    text->SetText("切换皮肤<sprite name=\"VIDEO\">");
    text->Layout();
    text->Layout();
    EXPECT_EQ(log.Count("Text 'Sign': no sprite named \"VIDEO\" in its sprite set; it is left out"), 1);
}

}  // namespace
}  // namespace engine
