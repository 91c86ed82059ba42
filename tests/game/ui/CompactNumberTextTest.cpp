#include <gtest/gtest.h>

#include <string>

#include "game/ui/CompactNumberText.h"

using game::CompactNumberText;

namespace {

struct IntCase {
    int value;
    const char* text;
};

TEST(CompactNumberText, CountsFollowTheThresholdTable) {
    const IntCase cases[] = {
        {0, "0"},
        {1000, "1000"},   // up to 1000 the plain number, no space
        {1001, " 1.0K"},  // from 1001 the thousands, with the leading space
        {1500, " 1.5K"},
        {1250, " 1.3K"},        // halves round away from zero
        {1000000, " 1000.0K"},  // millions start above 1,000,000
        {1000001, " 1.0M"},
        {1000000000, " 1000.0M"},  // and billions above 1,000,000,000
        {1000000001, " 1.0B"},
        {2147483647, " 2.1B"},
        {-50, "-50"},
    };
    for (const IntCase& c : cases) EXPECT_EQ(CompactNumberText::Count(c.value), c.text) << c.value;
}

struct FloatCase {
    float value;
    const char* speed;
    const char* jump;
};

TEST(CompactNumberText, SpeedAndJumpShareTheSuffixesButNotThePlainForm) {
    const FloatCase cases[] = {
        {1000.0f, " 1000.0", "1000"},  // strictly greater than 1000 for a suffix
        {1000.5f, " 1.0K", " 1.0K"},
        {12.34f, " 12.3", "12.34"},
        {2.5f, " 2.5", "2.5"},
        {0.0f, " 0.0", "0"},
        {0.05f, " 0.1", "0.05"},
        {1500000.0f, " 1.5M", " 1.5M"},
        {2.5e9f, " 2.5B", " 2.5B"},
        {0.00001f, " 0.0", "1E-05"},
        // Sums of bonus fractions read as the fractions, not as their float noise.
        {0.05f + 0.01f, " 0.1", "0.06"},
        {0.06f + 0.04f, " 0.1", "0.1"},
        {0.1f + 0.02f, " 0.1", "0.12"},
        {999.5f, " 999.5", "999.5"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(CompactNumberText::Speed(c.value), c.speed) << c.value;
        EXPECT_EQ(CompactNumberText::Jump(c.value), c.jump) << c.value;
    }
}

TEST(CompactNumberText, CountdownsAreMinutesAndSecondsOfTwoDigitsAtLeast) {
    EXPECT_EQ(CompactNumberText::Countdown(125), "02:05");
    EXPECT_EQ(CompactNumberText::Countdown(6000), "100:00");
    EXPECT_EQ(CompactNumberText::Countdown(59), "00:59");
    EXPECT_EQ(CompactNumberText::Countdown(0), "00:00");
}

}  // namespace
