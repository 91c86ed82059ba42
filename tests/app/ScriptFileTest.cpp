#include "ScriptFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using app::ParseScript;
using app::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(ScriptFileTest, ParsesEveryStepWithItsArguments) {
    std::string error;
    auto steps = ParseScript(R"(# a comment line
wait 30
wait-for MainUIPanel/StoreBtn
wait-for Tips Panel/OkBtn 90   # names may hold spaces; a trailing number is the limit
click MainUIPanel/StoreBtn
click? AdCloseBtn
click-text 确定
tap 960 540
tap-world SkinShowcase1
stick -0.5 1 45
key Space press
key W down
screenshot shots/one frame.png
quit
)",
                             error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 13u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].kind, Kind::Wait);
    EXPECT_EQ(s[0].frames, 30);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].kind, Kind::WaitFor);
    EXPECT_EQ(s[1].target, "MainUIPanel/StoreBtn");
    EXPECT_EQ(s[1].frames, app::kDefaultWaitForFrames);
    EXPECT_EQ(s[2].target, "Tips Panel/OkBtn");
    EXPECT_EQ(s[2].frames, 90);
    EXPECT_EQ(s[3].kind, Kind::Click);
    EXPECT_EQ(s[4].kind, Kind::ClickIfShown);
    EXPECT_EQ(s[5].kind, Kind::ClickText);
    EXPECT_EQ(s[5].target, "确定");
    EXPECT_EQ(s[6].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(s[6].x, 960);
    EXPECT_FLOAT_EQ(s[6].y, 540);
    EXPECT_EQ(s[7].kind, Kind::TapWorld);
    EXPECT_EQ(s[8].kind, Kind::Stick);
    EXPECT_FLOAT_EQ(s[8].x, -0.5f);
    EXPECT_EQ(s[8].frames, 45);
    EXPECT_EQ(s[9].key, SDL_SCANCODE_SPACE);
    EXPECT_EQ(s[9].keyAction, ScriptStep::KeyAction::Press);
    EXPECT_EQ(s[10].key, SDL_SCANCODE_W);
    EXPECT_EQ(s[10].keyAction, ScriptStep::KeyAction::Down);
    EXPECT_EQ(s[11].target, "shots/one frame.png");
    EXPECT_EQ(s[12].kind, Kind::Quit);
    EXPECT_EQ(s[12].line, 14);
    auto look = ParseScript("look -870 40\n", error);
    ASSERT_TRUE(look) << error;
    EXPECT_EQ((*look)[0].kind, Kind::Look);
    EXPECT_FLOAT_EQ((*look)[0].x, -870);
    EXPECT_EQ((*look)[0].frames, 40);
}

TEST(ScriptFileTest, BadLinesStopTheParseWithTheirLineNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait", "script:1: wait needs one frame count (0 or more)"},
        {"wait -1", "script:1: wait needs one frame count (0 or more)"},
        {"wait 2.5", "script:1: wait needs one frame count (0 or more)"},
        {"\n\n  jump now", "script:3: unknown step \"jump\""},
        {"click", "script:1: click needs an object name"},
        {"click-text   # only a comment", "script:1: click-text needs the label text"},
        {"wait-for Btn 0", "script:1: wait-for's frame limit must be at least 1"},
        {"tap 10", "script:1: tap needs X Y in reference pixels (1920 x 1080, origin top-left)"},
        {"tap x 10", "script:1: tap needs X Y in reference pixels (1920 x 1080, origin top-left)"},
        {"stick 0 2 10", "script:1: stick's X and Y must lie in -1..1"},
        {"stick 0 1 0", "script:1: stick's frame count must be at least 1"},
        {"stick 0 nan 5", "script:1: stick needs X Y (-1..1) and a frame count"},
        {"look 901 10", "script:1: look's DX must lie in -900..900 (the touch pad's half of the screen)"},
        {"look 100 0", "script:1: look's frame count must be at least 1"},
        {"look 100", "script:1: look needs DX (reference pixels) and a frame count"},
        {"key Space", "script:1: key needs a key name and down, up or press"},
        {"key Spacebar press", "script:1: unknown key \"Spacebar\" (SDL names: Space, W, Escape)"},
        {"key W hold", "script:1: key's action must be down, up or press"},
        {"wait 1\nquit now", "script:2: quit takes nothing"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ScriptFileTest, EmptyAndCommentOnlyScriptsHaveNoSteps) {
    std::string error;
    auto steps = ParseScript("\n# nothing\r\n   \n", error);
    ASSERT_TRUE(steps);
    EXPECT_TRUE(steps->empty());
    EXPECT_FALSE(app::LoadScript("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "script: cannot read /nonexistent/script.txt");
    // A folder opens as an empty stream: it must not pass for a script of no steps.
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(app::LoadScript(folder, error));
    EXPECT_EQ(error, "script: " + folder + " is a folder, not a script file");
}

}  // namespace
