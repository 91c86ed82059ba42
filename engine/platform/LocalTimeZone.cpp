#include "LocalTimeZone.h"

#include <ctime>

#include "DateTime.h"

namespace engine {

namespace {

int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The offset in whole seconds at a Unix time; 0 when the C library cannot convert it.
int64_t OffsetSecondsAt(time_t unixSeconds) {
    // localtime_r is not required to re-read TZ; tzset makes a run-time change of TZ count.
    tzset();
    std::tm local{};
    if (localtime_r(&unixSeconds, &local) == nullptr) return 0;
    return static_cast<int64_t>(timegm(&local)) - static_cast<int64_t>(unixSeconds);
}

time_t ToUnixSeconds(int64_t ticks) {
    return static_cast<time_t>(FloorDiv(ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
}

}  // namespace

TimeSpan LocalTimeZone::UtcOffsetAtUtc(int64_t utcTicks) {
    return TimeSpan(OffsetSecondsAt(ToUnixSeconds(utcTicks)) * TimeSpan::TicksPerSecond);
}

TimeSpan LocalTimeZone::UtcOffsetAtLocal(int64_t localTicks) {
    // Two fixed-point steps find the offset whose instant maps back onto this wall time; where no
    // instant does (a skipped hour) the second step settles on the offset before the change.
    time_t wall = ToUnixSeconds(localTicks);
    int64_t first = OffsetSecondsAt(wall);
    int64_t second = OffsetSecondsAt(static_cast<time_t>(wall - first));
    if (second == first) return TimeSpan(first * TimeSpan::TicksPerSecond);
    int64_t third = OffsetSecondsAt(static_cast<time_t>(wall - second));
    return TimeSpan((third == second ? second : first) * TimeSpan::TicksPerSecond);
}

}  // namespace engine
