#include "RunStats.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/AllocationCounter.h"

namespace app {

void RunStats::Begin() { start_ = std::chrono::steady_clock::now(); }

void RunStats::FrameDone(double gameSeconds, double frameMs, int drawCalls, int triangles) {
    ++frames_;
    gameSeconds_ = gameSeconds;
    allocsNow_ = engine::AllocationCounter::Count();
    if (frames_ == warmUntil_) allocsAtWarm_ = allocsNow_;
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Loading and first uploads make the first frames slow; they are not what a player feels.
    if (frames_ <= warmUntil_) return;
    const auto bin = static_cast<size_t>(std::max(0.0, frameMs) / kBinMs);
    ++frameBins_[std::min(bin, kBins - 1)];
    ++timedFrames_;
    maxFrameMs_ = std::max(maxFrameMs_, frameMs);
    drawCalls_ += drawCalls;
    triangles_ += triangles;
}

void RunStats::SceneLoaded() {
    warmUntil_ = frames_ + kWarmFrames;
    allocsAtWarm_ = allocsNow_;
    frameBins_.fill(0);
    timedFrames_ = 0;
    maxFrameMs_ = 0;
    drawCalls_ = 0;
    triangles_ = 0;
}

void RunStats::ActiveScene(int buildIndex) {
    if (sceneIndex_ != -2 && buildIndex != sceneIndex_) SceneLoaded();
    sceneIndex_ = buildIndex;
}

double RunStats::FramePercentileMs(double fraction) const {
    if (timedFrames_ == 0) return 0.0;
    const auto wanted = static_cast<int64_t>(std::ceil(fraction * static_cast<double>(timedFrames_)));
    int64_t seen = 0;
    for (size_t i = 0; i < kBins; ++i) {
        seen += frameBins_[i];
        if (seen >= std::max<int64_t>(wanted, 1)) return static_cast<double>(i + 1) * kBinMs;
    }
    return static_cast<double>(kBins) * kBinMs;
}

std::string RunStats::Line() const {
    const int64_t measured = frames_ - warmUntil_;
    const double allocs =
        measured > 0 ? static_cast<double>(allocsNow_ - allocsAtWarm_) / static_cast<double>(measured) : 0.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
    const double speed = wallSeconds_ > 0 ? gameSeconds_ / wallSeconds_ : 0.0;
    const double perFrame = timedFrames_ > 0 ? 1.0 / static_cast<double>(timedFrames_) : 0.0;
    return fmt::format(
        "frames={} game_seconds={:.3f} wall_seconds={:.3f} speed={:.1f} allocs_per_frame={:g} peak_rss_mb={:.1f} "
        "frame_ms_p50={:.1f} frame_ms_p99={:.1f} draw_calls={:.0f} triangles={:.0f} frame_ms_max={:.1f}",
        frames_, gameSeconds_, wallSeconds_, speed, allocs, peakMb, FramePercentileMs(0.5), FramePercentileMs(0.99),
        static_cast<double>(drawCalls_) * perFrame, static_cast<double>(triangles_) * perFrame, maxFrameMs_);
}

}  // namespace app
