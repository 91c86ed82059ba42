#include "TimeSpan.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine {

namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // NaN gives zero rather than undefined behaviour in the cast below.
    if (std::isnan(ticks)) return TimeSpan();
    constexpr double limit = 9.2e18;
    if (ticks >= limit) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (ticks <= -limit) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so the most negative span has no overflow.
    uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    std::string text = ticks_ < 0 ? "-" : "";
    if (days != 0) text += fmt::format("{}.", days);
    text +=
        fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60, rest / TicksPerSecond % 60);
    if (uint64_t fraction = rest % TicksPerSecond; fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace engine
