#pragma once
// The device clock of the game tests: the zone UTC+8 (a POSIX rule, so no zone database is needed)
// and the clock frozen at 2026-03-04 05:06:07 UTC, 13:06:07 local. The machine's own zone comes
// back, and the clock runs again without offset, when the holder goes.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

namespace testing_support {

class FrozenDeviceClock {
public:
    FrozenDeviceClock() {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        setenv("TZ", "CST-8", 1);
        tzset();
        engine::DateTime::FreezeClock(engine::DateTime(2026, 3, 4, 5, 6, 7, engine::DateTimeKind::Utc));
    }
    ~FrozenDeviceClock() {
        engine::DateTime::SetClockOffset(engine::TimeSpan(0));
        engine::DateTime::FreezeClock(std::nullopt);
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    FrozenDeviceClock(const FrozenDeviceClock&) = delete;
    FrozenDeviceClock& operator=(const FrozenDeviceClock&) = delete;

private:
    std::optional<std::string> savedTz_;
};

}  // namespace testing_support
