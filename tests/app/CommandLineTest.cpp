#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

std::optional<app::Options> Parse(std::vector<std::string> args, std::string& error) {
    return app::ParseCommandLine(args, error);
}

TEST(CommandLineTest, SizesMustBePositive) {
    for (const char* flag : {"--width", "--height"})
        for (const char* value : {"0", "-5", "wide"}) {
            std::string error;
            EXPECT_FALSE(Parse({flag, value}, error)) << flag << " " << value;
            EXPECT_NE(error.find(flag), std::string::npos) << error;
        }
}

TEST(CommandLineTest, ScreenSizeDefaultsDependOnTheMode) {
    std::string error;
    auto window = Parse({}, error);
    auto headless = Parse({"--headless"}, error);
    auto sized = Parse({"--headless", "--width", "960", "--height", "444"}, error);
    ASSERT_TRUE(window && headless && sized);
    EXPECT_EQ(app::ScreenWidth(*window), 1280);
    EXPECT_EQ(app::ScreenHeight(*window), 720);
    EXPECT_EQ(app::ScreenWidth(*headless), 1920);
    EXPECT_EQ(app::ScreenHeight(*headless), 1080);
    EXPECT_EQ(app::ScreenWidth(*sized), 960);
    EXPECT_EQ(app::ScreenHeight(*sized), 444);
}

TEST(CommandLineTest, TheEsContextIsAskedForByItsFlag) {
    std::string error;
    EXPECT_FALSE(Parse({}, error)->gles);
    EXPECT_TRUE(Parse({"--frames", "5", "--gles"}, error)->gles);
}

TEST(CommandLineTest, WindowStepsAreFixedForScriptedAndCountedRuns) {
    std::string error;
    EXPECT_FALSE(app::FixedStepWindow(*Parse({}, error)));
    EXPECT_TRUE(app::FixedStepWindow(*Parse({"--frames", "10"}, error)));
    EXPECT_TRUE(app::FixedStepWindow(*Parse({"--script", "s.txt"}, error)));
    EXPECT_FALSE(app::FixedStepWindow(*Parse({"--script", "s.txt", "--realtime"}, error)));
    EXPECT_FALSE(Parse({"--script"}, error));
}

TEST(CommandLineTest, AnEmptyDataFolderIsRefusedRatherThanMeaningTheDefaultSave) {
    std::string error;
    EXPECT_FALSE(Parse({"--data-dir", ""}, error));
    EXPECT_NE(error.find("--data-dir needs a folder"), std::string::npos) << error;
    EXPECT_TRUE(Parse({"--data-dir", "saves"}, error));
}

TEST(CommandLineTest, TheSeedIsTheGivenOneOrChangesWithTheClock) {
    std::string error;
    EXPECT_EQ(app::RunSeed(*Parse({"--seed", "42"}, error)), 42u);
    const app::Options unseeded = *Parse({}, error);
    const uint64_t first = app::RunSeed(unseeded);
    uint64_t later = first;
    for (int i = 0; i < 1000 && later == first; ++i) later = app::RunSeed(unseeded);
    EXPECT_NE(later, first) << "two launches would draw the same prizes";
}

}  // namespace
