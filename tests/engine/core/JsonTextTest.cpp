#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Json;
using engine::kMaxJsonDepth;
using engine::ParseJsonText;

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonTextTest, AcceptsNestingUpToTheLimitAndRefusesDeeperWithWhere) {
    Json out = 7;
    std::string error;
    ASSERT_TRUE(ParseJsonText(Nested(kMaxJsonDepth), out, error)) << error;
    EXPECT_TRUE(out.is_array());

    struct Case {
        std::string text;
        std::string expected;  // part of the error
    };
    const std::string objects = [] {
        std::string s;
        for (int i = 0; i <= kMaxJsonDepth; ++i) s += "{\"a\":";
        return s + "1" + std::string(kMaxJsonDepth + 1, '}');
    }();
    const Case cases[] = {
        {Nested(kMaxJsonDepth + 1), "at byte 256"},
        {Nested(130000), "nested deeper than 256 levels"},
        {objects, "at byte " + std::to_string(5 * kMaxJsonDepth)},
        // Brackets inside strings are text, not nesting; the offset counts past them.
        {"[\"[[\\\"[\"," + Nested(kMaxJsonDepth) + "]", "at byte 264"},
        {std::string(200000, '['), "nested deeper"},  // unterminated too: the depth stops it first
        {"{\"a\":", "parse error"},
        {"", "parse error"},
    };
    for (const Case& c : cases) {
        out = 7;
        error.clear();
        EXPECT_FALSE(ParseJsonText(c.text, out, error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(out, Json(7)) << "a refused text leaves the output alone";
    }
}

}  // namespace
