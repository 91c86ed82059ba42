#include "DateTime.h"

#include <chrono>

#include "DateTimeFormatter.h"
#include "DateTimeParser.h"
#include "LocalTimeZone.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int64_t DaysPer400Years = 146'097;
constexpr int64_t DaysPer100Years = 36'524;
constexpr int64_t DaysPer4Years = 1'461;

struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;  // 0-based
};

// Splits days since 0001-01-01 into the proleptic Gregorian year, month and day.
CivilDate CivilFromDays(int64_t days) {
    int64_t y400 = days / DaysPer400Years;
    days -= y400 * DaysPer400Years;
    int64_t y100 = days / DaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    days -= y100 * DaysPer100Years;
    int64_t y4 = days / DaysPer4Years;
    days -= y4 * DaysPer4Years;
    int64_t y1 = days / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    days -= y1 * 365;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* table = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    int month = 1;
    while (days >= table[month]) ++month;
    return {year, month, static_cast<int>(days - table[month - 1] + 1), static_cast<int>(days)};
}

int64_t DaysFromCivil(int year, int month, int day) {
    const int* table = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

struct Clock {
    TimeSpan offset;
    std::optional<int64_t> frozenUtcTicks;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

}  // namespace

const DateTime DateTime::MinValue{};
const DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, Raw{}};

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        Debug::LogError("DateTime: ticks {0} lie outside 0001-01-01..9999-12-31; clamped to the range", ticks);
        ticks_ = ticks < 0 ? 0 : MaxTicks;
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    bool valid =
        millisecond >= 0 && millisecond < 1000 &&
        TryCreate(year, month, day, hour, minute, second, millisecond * TimeSpan::TicksPerMillisecond, kind, *this);
    if (!valid) {
        Debug::LogError("DateTime: {0}-{1}-{2} {3}:{4}:{5}.{6} is no valid date and time; using 0001-01-01 00:00", year,
                        month, day, hour, minute, second, millisecond);
    }
}

bool DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                         DateTimeKind kind, DateTime& result) {
    int monthDays = DaysInMonth(year, month);
    if (monthDays == 0 || day < 1 || day > monthDays) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    if (fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond) return false;
    int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks;
    result = DateTime(ticks, kind, Raw{});
    return true;
}

// --- clock -----------------------------------------------------------------------------------

DateTime DateTime::ClockUtc() {
    const Clock& clock = TheClock();
    int64_t utc;
    if (clock.frozenUtcTicks) {
        utc = *clock.frozenUtcTicks;
    } else {
        auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        utc = UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    }
    return Offset(utc, clock.offset.Ticks(), DateTimeKind::Utc, "the clock");
}

DateTime DateTime::UtcNow() { return ClockUtc(); }
DateTime DateTime::Now() { return ClockUtc().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }
void DateTime::SetClockOffset(TimeSpan offset) { TheClock().offset = offset; }
TimeSpan DateTime::ClockOffset() { return TheClock().offset; }

void DateTime::FreezeClock(std::optional<DateTime> utcNow) {
    TheClock().frozenUtcTicks = utcNow ? std::optional<int64_t>(utcNow->Ticks()) : std::nullopt;
}

// --- calendar --------------------------------------------------------------------------------

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* table = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return table[month] - table[month - 1];
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }
int DateTime::DayOfYear() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).dayOfYear + 1; }

DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, Raw{}); }

// --- arithmetic ------------------------------------------------------------------------------

DateTime DateTime::Offset(int64_t baseTicks, int64_t delta, DateTimeKind kind, const char* operation) {
    // baseTicks is within range, so neither bound below can overflow.
    if (delta > MaxTicks - baseTicks) {
        Debug::LogError("DateTime: {0} goes past 9999-12-31; clamped to the maximum", operation);
        return DateTime(MaxTicks, kind, Raw{});
    }
    if (delta < -baseTicks) {
        Debug::LogError("DateTime: {0} goes before 0001-01-01; clamped to the minimum", operation);
        return DateTime(0, kind, Raw{});
    }
    return DateTime(baseTicks + delta, kind, Raw{});
}

DateTime DateTime::Add(TimeSpan span) const { return Offset(ticks_, span.Ticks(), kind_, "an addition"); }
DateTime DateTime::AddTicks(int64_t ticks) const { return Offset(ticks_, ticks, kind_, "an addition"); }
DateTime DateTime::AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }
DateTime DateTime::AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
DateTime DateTime::AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
DateTime DateTime::AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
DateTime DateTime::AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

// --- zones -----------------------------------------------------------------------------------

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    int64_t offset = LocalTimeZone::UtcOffsetAtUtc(ticks_).Ticks();
    return Offset(ticks_, offset, DateTimeKind::Local, "the conversion to local time");
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    int64_t offset = LocalTimeZone::UtcOffsetAtLocal(ticks_).Ticks();
    return Offset(ticks_, -offset, DateTimeKind::Utc, "the conversion to UTC");
}

// --- text ------------------------------------------------------------------------------------

std::string DateTime::ToString() const { return DateTimeFormatter::Format(*this, "yyyy/M/d H:mm:ss"); }

std::string DateTime::ToString(std::string_view format) const { return DateTimeFormatter::Format(*this, format); }

bool DateTime::TryParse(std::string_view text, DateTime& result, std::string* error) {
    return DateTimeParser::ParseGeneral(text, result, error);
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime result;
    std::string error;
    if (!DateTimeParser::ParseGeneral(text, result, &error)) {
        Debug::LogWarning("DateTime.Parse: {0}", error);
        return MinValue;
    }
    return result;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result, std::string* error) {
    return DateTimeParser::ParseExact(text, format, result, error);
}

}  // namespace engine
