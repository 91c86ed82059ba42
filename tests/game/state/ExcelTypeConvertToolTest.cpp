// Cell conversion: every converter's rules and the edge cases the table sources rely on.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/state/BagItemType.h"
#include "game/state/ExcelTypeConvertTool.h"

using GameConfig::ExcelConvertError;
using Tool = GameConfig::ExcelTypeConvertTool;
using game::BagItemType;

namespace {

const char* kIdeoSpace = "\xE3\x80\x80";  // U+3000, the full-width space of Chinese text
const char* kNoBreakSpace = "\xC2\xA0";   // U+00A0

TEST(ExcelTypeConvertTool, TrimRemovesUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(Tool::Trim(std::string(kIdeoSpace) + " \t名字\r\n" + kNoBreakSpace), "名字");
    EXPECT_EQ(Tool::Trim(std::string(" a ") + kIdeoSpace + "b "), std::string("a ") + kIdeoSpace + "b");
    EXPECT_EQ(Tool::Trim("   "), "");
    EXPECT_EQ(Tool::Trim("\xE7\x8C\xAB"), "\xE7\x8C\xAB");  // a CJK character whose bytes end in no space
}

TEST(ExcelTypeConvertTool, RemoveBracketAndCheckDot) {
    struct Case {
        std::string in, removed;
    } cases[] = {
        {"  ((1,2))  ", "1,2"}, {"[{(1,(2),3)}]", "1,(2),3"}, {"[]", ""}, {"abc", "abc"}, {"]x[", "]x["},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        Tool::RemoveBracket(text);
        EXPECT_EQ(text, c.removed) << c.in;
    }
    std::string dots =
        "1\xEF\xBC\x8C"
        "2\xEF\xBC\x8C\xEF\xBC\x8C"
        "3";
    Tool::CheckDot(dots);
    EXPECT_EQ(dots, "1,2,,3");
}

TEST(ExcelTypeConvertTool, BaseTypes) {
    EXPECT_EQ(Tool::ConvertBaseType<int>(""), 0);
    EXPECT_EQ(Tool::ConvertBaseType<int>(std::string(kIdeoSpace)), 0);
    EXPECT_EQ(Tool::ConvertBaseType<int>(" 42 "), 42);
    EXPECT_EQ(Tool::ConvertBaseType<int>("-7"), -7);
    EXPECT_EQ(Tool::ConvertBaseType<int>("+7"), 7);
    EXPECT_FLOAT_EQ(Tool::ConvertBaseType<float>(" 0.15 "), 0.15f);
    EXPECT_FLOAT_EQ(Tool::ConvertBaseType<float>(".5"), 0.5f);
    EXPECT_FLOAT_EQ(Tool::ConvertBaseType<float>("1e2"), 100.0f);
    EXPECT_EQ(Tool::ConvertBaseType<float>(""), 0.0f);
    EXPECT_TRUE(Tool::ConvertBaseType<bool>("TRUE"));
    EXPECT_TRUE(Tool::ConvertBaseType<bool>(" True "));
    EXPECT_FALSE(Tool::ConvertBaseType<bool>("false"));
    EXPECT_FALSE(Tool::ConvertBaseType<bool>(""));
    EXPECT_EQ(Tool::ConvertBaseType<std::string>("  复活券 "), "复活券");
    EXPECT_EQ(Tool::ConvertBaseType<std::string>("   "), "");
}

TEST(ExcelTypeConvertTool, BaseTypesRejectTextThatDoesNotConvert) {
    for (const char* bad : {"2.7", "12abc", "abc", "1 2", "99999999999", "0x10"})
        EXPECT_THROW(Tool::ConvertBaseType<int>(bad), ExcelConvertError) << bad;
    for (const char* bad : {"abc", "1,5", "nan", "inf", "-infinity", "1e99", "0x1p3", "1.5f"})
        EXPECT_THROW(Tool::ConvertBaseType<float>(bad), ExcelConvertError) << bad;
    for (const char* bad : {"yes", "1", "0", "t"})
        EXPECT_THROW(Tool::ConvertBaseType<bool>(bad), ExcelConvertError) << bad;
}

TEST(ExcelTypeConvertTool, EnumByNameIgnoringCaseOrByNumber) {
    struct Case {
        const char* cell;
        BagItemType expected;
    } cases[] = {
        {"prop", BagItemType::Prop}, {" EGG ", BagItemType::Egg}, {"Pet", BagItemType::Pet},
        {"2", BagItemType::Pet},     {"", BagItemType::Prop},     {"宠物", BagItemType::Prop},
        {"Pets", BagItemType::Prop}, {"1.5", BagItemType::Prop},
    };
    for (const Case& c : cases) EXPECT_EQ(Tool::ConvertEnumType<BagItemType>(c.cell), c.expected) << c.cell;
}

TEST(ExcelTypeConvertTool, Lists) {
    using V = std::vector<int>;
    struct Case {
        std::string cell;
        V expected;
    } cases[] = {
        {"[[1,2,,3]]", {1, 2, 3}},
        {"  []  ", {}},
        {"", {}},
        {"1\xEF\xBC\x8C"
         "2",
         {1, 2}},
        {"(4)", {4}},
        {"[ ]", {}},
        {"1, ,2", {1, 0, 2}},  // a piece of spaces is not empty: it is blank, so 0
        {",5,", {5}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tool::ConvertListType<int>(c.cell), c.expected) << c.cell;
    EXPECT_EQ(Tool::ConvertListType<std::string>("[ 甲 , 乙 ]"), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_THROW(Tool::ConvertListType<int>("[1,x]"), ExcelConvertError);
}

TEST(ExcelTypeConvertTool, ArraysTellBlankFromEmpty) {
    EXPECT_EQ(Tool::ConvertArrayType<std::vector<int>>("   "), std::nullopt);
    EXPECT_EQ(Tool::ConvertArrayType<std::vector<int>>(" [] "), std::vector<int>{});
    EXPECT_EQ(Tool::ConvertArrayType<std::vector<int>>("[[1,2,,3]]"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Tool::ConvertArrayType<std::vector<float>>("{0.5，2}"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_THROW(Tool::ConvertArrayType<std::vector<int>>("1,2.5"), ExcelConvertError);
}

TEST(ExcelTypeConvertTool, Colours) {
    using engine::Color;
    struct Case {
        std::string cell;
        Color expected;
    } cases[] = {
        {"", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"  ReD ", {1, 0, 0, 1}},
        {"RED", {1, 0, 0, 1}},
        {"#FF0000", {1, 0, 0, 1}},
        {"#f00", {1, 0, 0, 1}},
        {"#FF000080", {1, 0, 0, 128.0f / 255.0f}},
        {"#f008", {1, 0, 0, 136.0f / 255.0f}},
        {"yellow", {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
        {"Gray", {0.5f, 0.5f, 0.5f, 1}},
        {"(0.2, 0.4, 0.6)", {0.2f, 0.4f, 0.6f, 1}},
        {"[0.2\xEF\xBC\x8C"
         "0.4,0.6,0.5]",
         {0.2f, 0.4f, 0.6f, 0.5f}},
        {"0.5,0.5", {0, 0, 0, 1}},  // fewer than three pieces: black, quietly
        {"#12345", {0, 0, 0, 1}},   // no HTML colour and no numbers
    };
    for (const Case& c : cases) {
        engine::ScopedLogCapture log;
        EXPECT_EQ(Tool::CovertColorType(c.cell), c.expected) << c.cell;
        EXPECT_TRUE(log.lines.empty()) << c.cell;
    }
}

TEST(ExcelTypeConvertTool, ColourWithBadNumbersLogsTheCellText) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(Tool::CovertColorType(" a,b,c "), (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "颜色数值解析失败： a,b,c "));
    log.Clear();
    EXPECT_EQ(Tool::CovertColorType("1,0,x,1"), (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "颜色数值解析失败：1,0,x,1"));
}

TEST(ExcelTypeConvertTool, Vectors) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(Tool::CovertVector2Type("(1\xEF\xBC\x8C"
                                      "2)"),
              engine::Vector2(1, 2));
    EXPECT_EQ(Tool::CovertVector2Type("  "), engine::Vector2(0, 0));
    EXPECT_EQ(Tool::CovertVector3Type("[1.5, -2, 3]"), engine::Vector3(1.5f, -2, 3));
    EXPECT_EQ(Tool::CovertVector3Type(""), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(log.lines.empty());

    // Too many pieces: logged with the cleaned text, the first ones used.
    EXPECT_EQ(Tool::CovertVector2Type("(1,2,3)"), engine::Vector2(1, 2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Vector2类型值不对1,2,3"));
    // Too few pieces or a piece that is no number: the import stops.
    log.Clear();
    EXPECT_THROW(Tool::CovertVector3Type("{4,5}"), ExcelConvertError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Vector3类型值不对4,5"));
    EXPECT_THROW(Tool::CovertVector2Type("1,y"), ExcelConvertError);
}

}  // namespace
