#include "RunStats.h"

#include <gtest/gtest.h>

namespace {

TEST(RunStatsTest, PercentilesSkipTheWarmUpFramesAndTheLineKeepsItsFieldOrder) {
    app::RunStats stats;
    stats.Begin();
    for (int i = 0; i < 60; ++i) stats.FrameDone(i / 60.0, 500.0, 99);  // loading frames: not counted
    for (int i = 0; i < 100; ++i) stats.FrameDone(1.0 + i / 60.0, i < 98 ? 2.0 : 40.0, i < 50 ? 10 : 20, i < 50 ? 1000 : 3000);
    EXPECT_NEAR(stats.FramePercentileMs(0.5), 2.1, 1e-9);
    EXPECT_NEAR(stats.FramePercentileMs(0.98), 2.1, 1e-9);
    EXPECT_NEAR(stats.FramePercentileMs(0.99), 40.1, 1e-9);
    const std::string line = stats.Line();
    const char* fields[] = {"frames=160 ", "game_seconds=", "wall_seconds=", "speed=", "allocs_per_frame=",
                            "peak_rss_mb=", "frame_ms_p50=2.1 ", "frame_ms_p99=40.1 ", "draw_calls=15 ",
                            "triangles=2000", "frame_ms_max=40.0"};
    size_t at = 0;
    for (const char* f : fields) {
        const size_t found = line.find(f, at);
        ASSERT_NE(found, std::string::npos) << f << " in " << line;
        at = found;
    }
}

// The start scene's login comes before the game scene: the game scene warms up on its own.
TEST(RunStatsTest, ASceneLoadStartsTheWarmUpAgain) {
    app::RunStats stats;
    stats.Begin();
    auto frame = [&](double ms, int index) {
        stats.FrameDone(0, ms, 1);
        stats.ActiveScene(index);
    };
    for (int i = 0; i < 100; ++i) frame(3.0, 0);  // the start scene, warmed and measured
    for (int i = 0; i < 60; ++i) frame(500.0, 1);  // loading the game scene: not counted
    for (int i = 0; i < 10; ++i) frame(1.0, 1);
    EXPECT_NEAR(stats.FramePercentileMs(0.99), 1.1, 1e-9);
    EXPECT_NE(stats.Line().find("frames=170 "), std::string::npos);
}

}  // namespace
