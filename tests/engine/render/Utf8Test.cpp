#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Utf8.h"

using namespace engine;

namespace {
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < s.size();) out.push_back(Utf8::Next(s, pos));
    return out;
}
constexpr char32_t R = Utf8::kReplacement;
}  // namespace

TEST(Utf8, DecodesValidAndReplacesEachBadByte) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"ascii", "A1%", {'A', '1', '%'}},
        {"chinese", "孵化", {0x5B75, 0x5316}},
        {"full-width colon", "：", {0xFF1A}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"lone continuation",
         "\x80"
         "A",
         {R, 'A'}},
        {"cut sequence", "\xE5\xAD", {R, R}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bad lead",
         "\xFF"
         "b",
         {R, 'b'}},
        {"interrupted",
         "\xE5"
         "A",
         {R, 'A'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.name;
}

TEST(Utf8, AppendRoundTripsAndCounts) {
    std::string s;
    for (char32_t cp : {char32_t('x'), char32_t(0x3A9), char32_t(0x5B75), char32_t(0x1F600)}) Utf8::Append(s, cp);
    EXPECT_EQ(Decode(s), (std::vector<char32_t>{'x', 0x3A9, 0x5B75, 0x1F600}));
    EXPECT_EQ(Utf8::CountCodePoints(s), 4u);
    std::string bad;
    Utf8::Append(bad, 0xD800);
    EXPECT_EQ(bad, "\xEF\xBF\xBD");
}
