#pragma once
// The --stats line: frames, game and wall time, speed, allocations per frame, peak memory, frame
// times and draw calls.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace app {

class RunStats {
public:
    /// Call before the first frame.
    void Begin();
    /// Call after each frame with the game clock, the wall time the frame took, its draw calls and
    /// the triangles it submitted (all passes). Allocation-free: frame times go into a fixed histogram.
    void FrameDone(double gameSeconds, double frameMs, int drawCalls, int triangles = 0);
    /// frames=<n> game_seconds=<s> wall_seconds=<s> speed=<x> allocs_per_frame=<a> peak_rss_mb=<m>
    /// frame_ms_p50=<ms> frame_ms_p99=<ms> draw_calls=<mean per frame> triangles=<mean>
    /// frame_ms_max=<the slowest frame after the warm-up, ms>
    std::string Line() const;
    /// Call when a scene load has just replaced the scene: the frames after it warm up again, so
    /// what is measured is the scene being played, not the loading of it (the game scene comes
    /// after the start scene's login).
    void SceneLoaded();
    /// Call after each frame with the active scene's build index: a change is a SceneLoaded().
    void ActiveScene(int buildIndex);

    /// The frame time below which `fraction` of the measured frames fall (0.1 ms steps).
    double FramePercentileMs(double fraction) const;

private:
    static constexpr int64_t kWarmFrames = 60;
    static constexpr double kBinMs = 0.1;
    static constexpr size_t kBins = 20000;  // 2 s; longer frames count in the last bin

    std::chrono::steady_clock::time_point start_;
    int64_t frames_ = 0;
    /// The last frame of the current warm-up.
    int64_t warmUntil_ = kWarmFrames;
    int sceneIndex_ = -2;
    double gameSeconds_ = 0;
    uint64_t allocsAtWarm_ = 0;
    uint64_t allocsNow_ = 0;
    double wallSeconds_ = 0;
    std::array<uint32_t, kBins> frameBins_{};
    int64_t timedFrames_ = 0;
    double maxFrameMs_ = 0;
    int64_t drawCalls_ = 0;
    int64_t triangles_ = 0;
};

}  // namespace app
