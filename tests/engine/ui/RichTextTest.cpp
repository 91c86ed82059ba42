#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};
const Color kPurple{128 / 255.0f, 0, 128 / 255.0f, 1};

std::vector<RichTextSpan> Parse(std::string_view s) {
    std::vector<RichTextSpan> out;
    RichText::Parse(s, out);
    return out;
}

TEST(RichText, NestedColoursApplyTheInnermostAndRestoreTheOuter) {
    auto spans = Parse("a<color=red>b<color=#FFFF00>c</color>d</color>e");
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0], (RichTextSpan{"a", std::nullopt, {}}));
    EXPECT_EQ(spans[1], (RichTextSpan{"b", kRed, {}}));
    EXPECT_EQ(spans[2], (RichTextSpan{"c", kYellow, {}}));
    EXPECT_EQ(spans[3], (RichTextSpan{"d", kRed, {}}));
    EXPECT_EQ(spans[4], (RichTextSpan{"e", std::nullopt, {}}));
}

TEST(RichText, GameStringsWithChineseAndNamedColours) {
    auto spans = Parse("<color=purple>史诗</color>·小火龙蛋");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0], (RichTextSpan{"史诗", kPurple, {}}));
    EXPECT_EQ(spans[1], (RichTextSpan{"·小火龙蛋", std::nullopt, {}}));
}

TEST(RichText, SpriteTagBecomesAnElement) {
    auto spans = Parse("切换皮肤<sprite name=\"VIDEO\">");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, "切换皮肤");
    EXPECT_EQ(spans[1].sprite, "VIDEO");
    EXPECT_TRUE(spans[1].text.empty());
    EXPECT_EQ(Parse("<sprite name=Coin>")[0].sprite, "Coin");
}

TEST(RichText, WhatIsNotARecognisedTagStaysText) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    const Case cases[] = {
        {"<b>bold</b>", "<b>bold</b>"},
        {"a < b > c", "a < b > c"},
        {"<color=notacolour>x</color>", "<color=notacolour>x</color>"},
        {"x</color>", "x</color>"},  // nothing open
        {"<sprite>", "<sprite>"},    // no name
        {"<sprite name=\"\">", "<sprite name=\"\">"},
        {"unterminated <color=red", "unterminated <color=red"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},  // five hex digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        auto spans = Parse(c.markup);
        std::string shown;
        for (const auto& s : spans) {
            EXPECT_TRUE(s.sprite.empty());
            EXPECT_FALSE(s.color.has_value());
            shown += s.text;
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(RichText::StripTags(c.markup), c.shown);
    }
}

TEST(RichText, UnknownTagInsideAColourKeepsTheColour) {
    auto spans = Parse("<color=red>a<i>b</color>");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0], (RichTextSpan{"a<i>b", kRed, {}}));
}

TEST(RichText, ColourLeftOpenRunsToTheEnd) {
    auto spans = Parse("<color=red>rest");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].color, kRed);
}

TEST(RichText, ColourValues) {
    EXPECT_EQ(RichText::ParseColor("RED"), kRed);
    EXPECT_EQ(RichText::ParseColor("#F00"), kRed);
    EXPECT_EQ(RichText::ParseColor("#ff0000"), kRed);
    auto half = RichText::ParseColor("#FF000080");
    ASSERT_TRUE(half.has_value());
    EXPECT_NEAR(half->a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(RichText::ParseColor("#GG0000").has_value());
    EXPECT_FALSE(RichText::ParseColor("").has_value());
    EXPECT_EQ(Parse("<color=\"red\">x</color>")[0].color, kRed);
}

TEST(RichText, StripTagsKeepsTextAndDropsSprites) {
    EXPECT_EQ(RichText::StripTags("速度加成：<color=green>15%</color><sprite name=\"UP\">"), "速度加成：15%");
}

}  // namespace
}  // namespace engine
