#pragma once
// Turns a DateTime into text by standard ("o", "r" ...) or custom ("yyyy-MM-dd") formats, with
// English names. DateTime::ToString is the public entry point.

#include <string>
#include <string_view>

namespace engine {

class DateTime;

class DateTimeFormatter {
public:
    static constexpr std::string_view DayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    static constexpr std::string_view AbbreviatedDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::string_view MonthNames[12] = {"January",   "February", "March",    "April",
                                                        "May",       "June",     "July",     "August",
                                                        "September", "October",  "November", "December"};
    static constexpr std::string_view AbbreviatedMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    /// See DateTime::ToString(format).
    static std::string Format(const DateTime& value, std::string_view format);
    /// The custom pattern of a one-letter standard format ("o", "O", "r", "R", "s", "u");
    /// empty for any other letter.
    static std::string_view StandardPattern(char letter);
    /// Number of times format[index] repeats from `index` on.
    static int RepeatCount(std::string_view format, size_t index);

private:
    static void AppendCustom(std::string& out, const DateTime& value, std::string_view format);
    /// One specifier letter repeated `count` times; false when `letter` is no specifier.
    static bool AppendField(std::string& out, const DateTime& value, char letter, int count);
    static void AppendFraction(std::string& out, const DateTime& value, int digits, bool trimZeros);
    static void AppendOffset(std::string& out, const DateTime& value, int count);
    /// Copies a quoted literal starting at format[index] (the quote); returns the index after it.
    static size_t AppendQuoted(std::string& out, std::string_view format, size_t index);
};

}  // namespace engine
