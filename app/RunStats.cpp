#include "RunStats.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include "AllocationCounter.h"

namespace app {

void RunStats::Begin() { start_ = std::chrono::steady_clock::now(); }

void RunStats::FrameDone(double gameSeconds) {
    ++frames_;
    gameSeconds_ = gameSeconds;
    allocsNow_ = bench::AllocationCounter::Count();
    if (frames_ == kWarmFrames) allocsAtWarm_ = allocsNow_;
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string RunStats::Line() const {
    const int64_t measured = frames_ - kWarmFrames;
    const double allocs =
        measured > 0 ? static_cast<double>(allocsNow_ - allocsAtWarm_) / static_cast<double>(measured) : 0.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
    const double speed = wallSeconds_ > 0 ? gameSeconds_ / wallSeconds_ : 0.0;
    return fmt::format(
        "frames={} game_seconds={:.3f} wall_seconds={:.3f} speed={:.1f} allocs_per_frame={:g} peak_rss_mb={:.1f}",
        frames_, gameSeconds_, wallSeconds_, speed, allocs, peakMb);
}

}  // namespace app
