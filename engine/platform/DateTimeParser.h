#pragma once
// Reads date-time text: a general parser for the forms this game writes and meets, and an exact
// parser driven by a format. DateTime::TryParse and TryParseExact are the public entry points.
// Both only read within the given text and report every failure as false plus a reason.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class DateTime;

class DateTimeParser {
public:
    /// See DateTime::TryParse.
    static bool ParseGeneral(std::string_view text, DateTime& result, std::string* error);
    /// See DateTime::TryParseExact.
    static bool ParseExact(std::string_view text, std::string_view format, DateTime& result, std::string* error);

    /// What a parse has read so far; fields that were never read stay at -1.
    struct Fields {
        int year = -1;
        int month = -1;
        int day = -1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int64_t fractionTicks = 0;
        int hour12 = -1;
        int afternoon = -1;  // 0 AM, 1 PM
        int dayOfWeek = -1;  // 0 Sunday
        bool hasZone = false;
        int64_t offsetTicks = 0;  // local time minus UTC, when hasZone
    };

    /// Builds the value from `fields` (date defaults, 12-hour clock, weekday check, zone to Local).
    static bool Assemble(const Fields& fields, std::string_view text, DateTime& result, std::string* error);
};

}  // namespace engine
