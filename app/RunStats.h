#pragma once
// The --stats line: frames, game and wall time, speed, allocations per frame, peak memory.

#include <chrono>
#include <cstdint>
#include <string>

namespace app {

class RunStats {
public:
    /// Call before the first frame.
    void Begin();
    /// Call after each frame.
    void FrameDone(double gameSeconds);
    /// frames=<n> game_seconds=<s> wall_seconds=<s> speed=<x> allocs_per_frame=<a> peak_rss_mb=<m>
    std::string Line() const;

private:
    std::chrono::steady_clock::time_point start_;
    int64_t frames_ = 0;
    double gameSeconds_ = 0;
    uint64_t allocsAtWarm_ = 0;
    uint64_t allocsNow_ = 0;
    double wallSeconds_ = 0;
    static constexpr int64_t kWarmFrames = 60;
};

}  // namespace app
