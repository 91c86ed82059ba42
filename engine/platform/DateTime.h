#pragma once
// A calendar date and time of day in 100-ns ticks since 0001-01-01 00:00, with a kind that says
// whether it is a UTC time, a local time of this machine's zone, or a time with no zone.
//
// Equality, ordering and subtraction compare ticks only and ignore the kind, so compare values of
// the same kind (the network-time service and the device clock both give Local values).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    /// 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;
    /// 1970-01-01 00:00, the zero of `time_t`.
    static constexpr int64_t UnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;
    /// 0001-01-01 00:00:00, Unspecified.
    static const DateTime MinValue;
    /// 9999-12-31 23:59:59.9999999, Unspecified.
    static const DateTime MaxValue;

    /// The minimum value, 0001-01-01 00:00, Unspecified.
    constexpr DateTime() = default;
    /// Ticks outside 0..MaxTicks log an error and are clamped into range.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Calendar components (month 1-12, day 1-31, hour 0-23 ...). A combination that names no real
    /// date or time (2026-02-30, 24:00) logs an error and gives 0001-01-01 00:00 of `kind`.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);
    /// The quiet form of the component constructors: false, and `result` untouched, for bad parts.
    static bool TryCreate(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                          DateTimeKind kind, DateTime& result);

    /// The machine clock as a Local value (the process time zone, which honours TZ).
    static DateTime Now();
    /// The machine clock as a Utc value.
    static DateTime UtcNow();
    /// Now().Date.
    static DateTime Today();
    /// Shifts Now and UtcNow by `offset`; tests and debug tools move the clock this way.
    static void SetClockOffset(TimeSpan offset);
    static TimeSpan ClockOffset();
    /// Stops the clock at `utcNow` (kind ignored, read as UTC) until `std::nullopt` is given; the
    /// clock offset still applies on top. For deterministic tests.
    static void FreezeClock(std::optional<DateTime> utcNow);

    static bool IsLeapYear(int year);
    /// 28-31; 0 for a month outside 1-12 or a year outside 1-9999.
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    /// 1-366.
    int DayOfYear() const;
    DayOfWeek GetDayOfWeek() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    /// Midnight at the start of this value's day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    /// Results outside 0001..9999 log an error and are clamped to MinValue/MaxValue (same kind).
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    /// Fractions are kept to the tick.
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    /// The same ticks with another kind (no conversion).
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind, Raw{}); }
    /// Local values are returned unchanged; Utc and Unspecified values are read as UTC and converted
    /// with the offset of this machine's zone at that instant. Clamped at the ends of the range.
    DateTime ToLocalTime() const;
    /// Utc values are returned unchanged; Local and Unspecified values are read as local time.
    DateTime ToUniversalTime() const;

    /// The general text, "2026/12/23 0:30:00" ("yyyy/M/d H:mm:ss"), which Parse reads back.
    std::string ToString() const;
    /// Standard formats "o"/"O" (round trip: "2026-12-23T00:30:00.0000000+08:00", "Z" for Utc,
    /// no suffix for Unspecified), "s", "u", "r"/"R", or a custom format: yyyy yy y, MMMM MMM MM M,
    /// dddd ddd dd d, HH H, hh h, mm m, ss s, f..fffffff, F..FFFFFFF, tt t, zzz zz z, K,
    /// 'quoted' and "quoted" literals, \c escapes; any other character is copied. Day and month
    /// names are English. An unknown one-letter standard format logs an error and gives ToString().
    std::string ToString(std::string_view format) const;

    /// The general parser: "2026-12-23T00:30:00.0000000+08:00" ("o" text of any kind), "2026-12-23",
    /// "2026-12-23 00:30:00", "2026/12/23 0:30", "12/23/2026 00:30:00". A zone in the text (Z, GMT,
    /// UTC, +08:00, +0800) gives a Local value for the same instant; no zone gives Unspecified.
    /// Leading and trailing spaces are allowed. On failure returns false, leaves `result` alone and
    /// puts a readable reason into `error` when given.
    static bool TryParse(std::string_view text, DateTime& result, std::string* error = nullptr);
    /// TryParse that logs a warning and returns MinValue when the text is no date-time.
    static DateTime Parse(std::string_view text);
    /// Reads `text` against `format` exactly (the specifiers of ToString, or "o", "s", "u", "r"):
    /// every character must match, names are English and case-insensitive, digit counts are those
    /// of the specifier (MM: two digits, M: one or two), a weekday must agree with the date.
    /// Zone information in the text (zzz, K, or a 'GMT' literal after the time) gives a Local value
    /// for the same instant: "Tue, 22 Dec 2026 16:30:00 GMT" read in UTC+8 is 2026-12-23 00:30 Local.
    /// Without it the value is Unspecified. Failure as for TryParse.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              std::string* error = nullptr);

    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
    /// The span between the two tick counts; kinds are not converted.
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    DateTime operator+(TimeSpan span) const { return Add(span); }

private:
    struct Raw {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, Raw) : ticks_(ticks), kind_(kind) {}
    /// `baseTicks` + `delta`, clamped into range with an error naming `operation`.
    static DateTime Offset(int64_t baseTicks, int64_t delta, DateTimeKind kind, const char* operation);
    static DateTime ClockUtc();

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
