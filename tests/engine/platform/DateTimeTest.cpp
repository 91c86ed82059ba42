#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Runs each test in a POSIX time zone given as a rule, so no zone database is needed.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        hadTz_ = old != nullptr;
        if (hadTz_) oldTz_ = old;
        UseZone("CST-8");  // UTC+8, no daylight saving
    }
    void TearDown() override {
        if (hadTz_) {
            setenv("TZ", oldTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        DateTime::FreezeClock(std::nullopt);
        DateTime::SetClockOffset(TimeSpan());
    }
    static void UseZone(const char* rule) { setenv("TZ", rule, 1); }

    static DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
        return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
    }

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

void ExpectParts(const DateTime& value, int y, int mo, int d, int h, int mi, int s, DateTimeKind kind) {
    EXPECT_EQ(value.Year(), y);
    EXPECT_EQ(value.Month(), mo);
    EXPECT_EQ(value.Day(), d);
    EXPECT_EQ(value.Hour(), h);
    EXPECT_EQ(value.Minute(), mi);
    EXPECT_EQ(value.Second(), s);
    EXPECT_EQ(value.Kind(), kind);
}

TEST_F(DateTimeTest, MinMaxAndKnownTicks) {
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    ExpectParts(DateTime::MinValue, 1, 1, 1, 0, 0, 0, DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::MinValue.GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::MinValue.ToString("o"), "0001-01-01T00:00:00.0000000");
    ExpectParts(DateTime::MaxValue, 9999, 12, 31, 23, 59, 59, DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::MaxValue.ToString("fffffff"), "9999999");
    EXPECT_EQ(DateTime(2026, 12, 22).Ticks(), 639334944000000000);
    EXPECT_EQ(DateTime(9999, 12, 31).Ticks(), 3155378112000000000);
    EXPECT_EQ(DateTime(2026, 12, 22).GetDayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(9999, 12, 31).GetDayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

TEST_F(DateTimeTest, CalendarMatchesTheStandardLibraryOnEveryDay) {
    using namespace std::chrono;
    for (int64_t day = 0; day < 3'652'059; ++day) {
        year_month_day expected{sys_days{days{day - 719'162}}};
        DateTime value(day * TimeSpan::TicksPerDay);
        ASSERT_EQ(value.Year(), static_cast<int>(expected.year())) << day;
        ASSERT_EQ(value.Month(), static_cast<int>(static_cast<unsigned>(expected.month()))) << day;
        ASSERT_EQ(value.Day(), static_cast<int>(static_cast<unsigned>(expected.day()))) << day;
        ASSERT_EQ(static_cast<int>(value.GetDayOfWeek()), static_cast<int>(weekday{expected}.c_encoding())) << day;
    }
}

TEST_F(DateTimeTest, InvalidComponentsLogAndGiveTheMinimum) {
    ScopedLogCapture log;
    struct Case {
        int y, mo, d, h, mi, s;
    };
    for (Case c : {Case{2026, 2, 29, 0, 0, 0}, Case{1900, 2, 29, 0, 0, 0}, Case{2026, 13, 1, 0, 0, 0},
                   Case{0, 1, 1, 0, 0, 0}, Case{10000, 1, 1, 0, 0, 0}, Case{2026, 1, 1, 24, 0, 0},
                   Case{2026, 1, 1, 0, 60, 0}, Case{2026, 1, 1, 0, 0, -1}}) {
        DateTime value(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTimeKind::Local);
        EXPECT_EQ(value.Ticks(), 0) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(value.Kind(), DateTimeKind::Local);
    }
    EXPECT_EQ(log.lines.size(), 8u);
    EXPECT_EQ(DateTime(2024, 2, 29).Day(), 29);
    EXPECT_EQ(DateTime(2000, 2, 29).Day(), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 0), 0);
}

TEST_F(DateTimeTest, ArithmeticGivesSpansAndClampsAtTheEnds) {
    DateTime start(2026, 12, 31, 23, 59, 30, DateTimeKind::Local);
    DateTime later = start.AddSeconds(45.5);
    ExpectParts(later, 2027, 1, 1, 0, 0, 15, DateTimeKind::Local);
    EXPECT_EQ(later.Millisecond(), 500);
    EXPECT_DOUBLE_EQ((later - start).TotalSeconds(), 45.5);
    EXPECT_DOUBLE_EQ((start - later).TotalSeconds(), -45.5);
    EXPECT_DOUBLE_EQ((start.AddDays(1.5) - start).TotalDays(), 1.5);
    EXPECT_EQ(start.AddDays(-365).Year(), 2025);
    EXPECT_LT(start, later);
    EXPECT_EQ(start.Date(), DateTime(2026, 12, 31));
    EXPECT_EQ(start.TimeOfDay(), TimeSpan(0, 23, 59, 30));

    ScopedLogCapture log;
    EXPECT_EQ(DateTime::MaxValue.AddSeconds(1).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MinValue.AddDays(-1).Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue.AddDays(std::nan("")).Ticks(), 0);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(DateTimeTest, ZoneConversionsFollowTzSetAtRunTime) {
    DateTime utc = Utc(2026, 12, 22, 16, 30);
    ExpectParts(utc.ToLocalTime(), 2026, 12, 23, 0, 30, 0, DateTimeKind::Local);
    // An Unspecified value is read as UTC by ToLocalTime and as local by ToUniversalTime.
    DateTime unspecified = DateTime::SpecifyKind(utc, DateTimeKind::Unspecified);
    ExpectParts(unspecified.ToLocalTime(), 2026, 12, 23, 0, 30, 0, DateTimeKind::Local);
    ExpectParts(unspecified.ToUniversalTime(), 2026, 12, 22, 8, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToUniversalTime().Kind(), DateTimeKind::Utc);

    UseZone("EST5EDT,M3.2.0,M11.1.0");
    ExpectParts(Utc(2026, 7, 1, 12, 0).ToLocalTime(), 2026, 7, 1, 8, 0, 0, DateTimeKind::Local);
    ExpectParts(Utc(2026, 1, 1, 12, 0).ToLocalTime(), 2026, 1, 1, 7, 0, 0, DateTimeKind::Local);
    ExpectParts(DateTime(2026, 7, 1, 8, 0, 0, DateTimeKind::Local).ToUniversalTime(), 2026, 7, 1, 12, 0, 0,
                DateTimeKind::Utc);
    // Near the ends of the range the conversion clamps rather than wrapping.
    ScopedLogCapture log;
    EXPECT_EQ(DateTime::MinValue.ToLocalTime().Ticks(), 0);
}

TEST_F(DateTimeTest, RoundTripTextKeepsTheInstantForEveryKind) {
    DateTime utc = Utc(2026, 12, 22, 16, 30).AddTicks(1234567);
    DateTime local = utc.ToLocalTime();
    DateTime unspecified = DateTime::SpecifyKind(utc, DateTimeKind::Unspecified);
    EXPECT_EQ(utc.ToString("o"), "2026-12-22T16:30:00.1234567Z");
    EXPECT_EQ(local.ToString("o"), "2026-12-23T00:30:00.1234567+08:00");
    EXPECT_EQ(unspecified.ToString("o"), "2026-12-22T16:30:00.1234567");

    for (const char* zone : {"CST-8", "NST3:30", "UTC0"}) {
        UseZone(zone);
        DateTime zoneLocal = utc.ToLocalTime();
        for (DateTime original : {utc, zoneLocal, unspecified, DateTime::MinValue}) {
            std::string text = original.ToString("o");
            DateTime back;
            ASSERT_TRUE(DateTime::TryParse(text, back)) << text;
            DateTime exact;
            ASSERT_TRUE(DateTime::TryParseExact(text, "o", exact)) << text;
            EXPECT_EQ(back.Kind(), exact.Kind()) << text;
            EXPECT_EQ(back.Ticks(), exact.Ticks()) << text;
            if (original.Kind() == DateTimeKind::Unspecified) {
                EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified) << text;
                EXPECT_EQ(back.Ticks(), original.Ticks()) << text;
            } else {
                // A zone in the text reads back as the same instant in local time.
                EXPECT_EQ(back.Kind(), DateTimeKind::Local) << text;
                EXPECT_EQ(back.ToUniversalTime().Ticks(), original.ToUniversalTime().Ticks()) << text;
            }
        }
    }
    UseZone("NST3:30");
    EXPECT_EQ(utc.ToLocalTime().ToString("o"), "2026-12-22T13:00:00.1234567-03:30");
}

TEST_F(DateTimeTest, CustomFormats) {
    DateTime value(2026, 12, 3, 7, 5, 9, 45, DateTimeKind::Local);
    struct Case {
        const char* format;
        const char* expected;
    };
    for (Case c : {Case{"yyyy-MM-dd", "2026-12-03"}, Case{"yyyy/M/d H:mm:ss", "2026/12/3 7:05:09"},
                   Case{"dd MMM yyyy HH':'mm':'ss", "03 Dec 2026 07:05:09"},
                   Case{"ddd dddd MMMM", "Thu Thursday December"}, Case{"HH:mm:ss.fff", "07:05:09.045"},
                   Case{"ss.FFFFFFF", "09.045"}, Case{"yy y", "26 26"}, Case{"h:mm tt", "7:05 AM"},
                   Case{"'yyyy' \\d \"MM\"", "yyyy d MM"}, Case{"%d", "3"}, Case{"zzz zz z K", "+08:00 +08 +8 +08:00"},
                   Case{"s", "2026-12-03T07:05:09"}, Case{"yyyy-MM-dd ~", "2026-12-03 ~"}}) {
        EXPECT_EQ(value.ToString(c.format), c.expected) << c.format;
    }
    EXPECT_EQ(DateTime(2026, 1, 1, 13, 0, 0).ToString("ss.FFF"), "00");
    EXPECT_EQ(DateTime(2026, 1, 1, 13, 0, 0).ToString("hh tt"), "01 PM");
    EXPECT_EQ(value.ToString(), "2026/12/3 7:05:09");
    // The HTTP date form always names UTC.
    EXPECT_EQ(Utc(2026, 12, 22, 16, 30).ToLocalTime().ToString("r"), "Tue, 22 Dec 2026 16:30:00 GMT");
    EXPECT_EQ(Utc(2026, 12, 22, 16, 30).ToString("zzz"), "+00:00");

    ScopedLogCapture log;
    EXPECT_EQ(value.ToString("Q"), value.ToString());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(DateTimeTest, HttpDateHeaderReadsAsLocalTime) {
    const char* gmtPattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    const char* offsetPattern = "ddd, dd MMM yyyy HH':'mm':'ss zzz";
    struct Case {
        const char* text;
        const char* format;
        int day, hour, minute;
    };
    for (Case c : {Case{"Tue, 22 Dec 2026 16:30:00 GMT", gmtPattern, 23, 0, 30},
                   Case{"tue, 22 DEC 2026 16:30:00 GMT", gmtPattern, 23, 0, 30},
                   Case{"Tue, 22 Dec 2026 16:30:00 GMT", "r", 23, 0, 30},
                   Case{"Tue, 22 Dec 2026 16:30:00 +0000", offsetPattern, 23, 0, 30},
                   Case{"Tue, 22 Dec 2026 16:30:00 +08:00", offsetPattern, 22, 16, 30},
                   Case{"Tue, 22 Dec 2026 16:30:00 -05:00", offsetPattern, 23, 5, 30},
                   Case{"Tue, 22 Dec 2026 16:30:00 +0530", offsetPattern, 22, 19, 0}}) {
        DateTime value;
        std::string error;
        ASSERT_TRUE(DateTime::TryParseExact(c.text, c.format, value, &error)) << c.text << ": " << error;
        ExpectParts(value, 2026, 12, c.day, c.hour, c.minute, 0, DateTimeKind::Local);
    }
}

TEST_F(DateTimeTest, ExactParseRejectsBadTextAndSaysWhy) {
    const char* gmtPattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    const char* offsetPattern = "ddd, dd MMM yyyy HH':'mm':'ss zzz";
    struct Case {
        const char* text;
        const char* format;
    };
    for (Case c :
         {Case{"Mon, 22 Dec 2026 16:30:00 GMT", gmtPattern},  // weekday disagrees with the date
          Case{"Tue, 32 Dec 2026 16:30:00 GMT", gmtPattern}, Case{"Tue, 22 Dex 2026 16:30:00 GMT", gmtPattern},
          Case{"Tue, 22 Dec 2026 16:30:00 GMT ", gmtPattern}, Case{"Tue, 22 Dec 2026 6:30:00 GMT", gmtPattern},
          Case{"Tue, 22 Dec 2026 24:30:00 GMT", gmtPattern}, Case{"Tue, 22 Dec 2026 16:30:00", gmtPattern},
          Case{"", gmtPattern}, Case{"Tue, 22 Dec 2026 16:30:00 +0", offsetPattern},
          Case{"Tue, 22 Dec 2026 16:30:00 +15:00", offsetPattern},
          Case{"Tue, 22 Dec 2026 16:30:00 08:00", offsetPattern}, Case{"2026-12-23", ""}, Case{"2026-12-23", "Q"}}) {
        DateTime value = DateTime(2020, 1, 1);
        std::string error;
        EXPECT_FALSE(DateTime::TryParseExact(c.text, c.format, value, &error)) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
        EXPECT_EQ(value, DateTime(2020, 1, 1)) << c.text;
    }
    std::string error;
    DateTime value;
    DateTime::TryParseExact("Mon, 22 Dec 2026 16:30:00 GMT", gmtPattern, value, &error);
    EXPECT_NE(error.find("day of week"), std::string::npos) << error;
}

TEST_F(DateTimeTest, GeneralParser) {
    struct Good {
        const char* text;
        int y, mo, d, h, mi, s;
        DateTimeKind kind;
    };
    for (Good c : {Good{"2026-12-23", 2026, 12, 23, 0, 0, 0, DateTimeKind::Unspecified},
                   Good{"2026-12-23 00:30:05", 2026, 12, 23, 0, 30, 5, DateTimeKind::Unspecified},
                   Good{" 2026/12/23 ", 2026, 12, 23, 0, 0, 0, DateTimeKind::Unspecified},
                   Good{"2026/12/3 7:05:09", 2026, 12, 3, 7, 5, 9, DateTimeKind::Unspecified},
                   Good{"12/23/2026 00:30:00", 2026, 12, 23, 0, 30, 0, DateTimeKind::Unspecified},
                   Good{"2026-12-22T16:30:00Z", 2026, 12, 23, 0, 30, 0, DateTimeKind::Local},
                   Good{"2026-12-22 16:30:00 GMT", 2026, 12, 23, 0, 30, 0, DateTimeKind::Local},
                   Good{"2026-12-22T16:30:00.123456789-0100", 2026, 12, 23, 1, 30, 0, DateTimeKind::Local}}) {
        DateTime value;
        std::string error;
        ASSERT_TRUE(DateTime::TryParse(c.text, value, &error)) << c.text << ": " << error;
        ExpectParts(value, c.y, c.mo, c.d, c.h, c.mi, c.s, c.kind);
    }
    DateTime fraction;
    ASSERT_TRUE(DateTime::TryParse("2026-12-22T16:30:00.123456789", fraction));
    EXPECT_EQ(fraction.Ticks() % TimeSpan::TicksPerSecond, 1234567);

    for (const char* bad : {"", "   ", "hello", "2026-13-01", "2026-02-29", "2026-12-23T25:00", "2026-12-23T00:3",
                            "2026-12-23T00:30:00+15:00", "2026-12-23x", "2026-12/23", "20261-12-23",
                            "0001-01-01T00:00:00+08:00", "9999-12-31T23:00:00-08:00", "2026-12-23T00:30:00."}) {
        DateTime value = DateTime(2020, 1, 1);
        std::string error;
        EXPECT_FALSE(DateTime::TryParse(bad, value, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(value, DateTime(2020, 1, 1)) << bad;
    }
    ScopedLogCapture log;
    EXPECT_EQ(DateTime::Parse("not a date"), DateTime::MinValue);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(DateTimeTest, ClockCanBeFrozenAndMoved) {
    DateTime::FreezeClock(Utc(2026, 12, 22, 16, 30));
    EXPECT_EQ(DateTime::UtcNow(), Utc(2026, 12, 22, 16, 30));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    ExpectParts(DateTime::Now(), 2026, 12, 23, 0, 30, 0, DateTimeKind::Local);
    DateTime::SetClockOffset(TimeSpan::FromSeconds(300));
    ExpectParts(DateTime::Now(), 2026, 12, 23, 0, 35, 0, DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 23, DateTimeKind::Local));

    DateTime::FreezeClock(std::nullopt);
    DateTime::SetClockOffset(TimeSpan());
    int64_t system = DateTime::UnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * TimeSpan::TicksPerSecond;
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().Ticks()), static_cast<double>(system),
                5.0 * TimeSpan::TicksPerSecond);
}

TEST(TimeSpanTest, ComponentsTotalsAndText) {
    TimeSpan span(1, 2, 3, 4, 500);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.5);
    EXPECT_EQ(span.ToString(), "1.02:03:04.5000000");
    EXPECT_EQ((-span).ToString(), "-1.02:03:04.5000000");
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_EQ(TimeSpan::FromMinutes(90).ToString(), "01:30:00");
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan(INT64_MIN).Duration().Ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
}

}  // namespace
}  // namespace engine
