#pragma once
// The process time zone (TZ, else the system zone), read through the C library so that a TZ
// change made at run time is seen by the next call.

#include <cstdint>

#include "TimeSpan.h"

namespace engine {

class LocalTimeZone {
public:
    /// Offset of local time from UTC at the UTC instant `utcTicks` (ticks since 0001-01-01).
    static TimeSpan UtcOffsetAtUtc(int64_t utcTicks);
    /// Offset in force at the local wall time `localTicks`. For a wall time that occurs twice or
    /// never (around a daylight-saving change) one of the two offsets on either side of the change.
    static TimeSpan UtcOffsetAtLocal(int64_t localTicks);
};

}  // namespace engine
