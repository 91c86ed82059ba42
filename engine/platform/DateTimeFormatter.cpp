#include "DateTimeFormatter.h"

#include <fmt/format.h>

#include "DateTime.h"
#include "LocalTimeZone.h"
#include "engine/core/Debug.h"

namespace engine {

std::string_view DateTimeFormatter::StandardPattern(char letter) {
    switch (letter) {
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        default:
            return {};
    }
}

int DateTimeFormatter::RepeatCount(std::string_view format, size_t index) {
    size_t end = index;
    while (end < format.size() && format[end] == format[index]) ++end;
    return static_cast<int>(end - index);
}

std::string DateTimeFormatter::Format(const DateTime& value, std::string_view format) {
    std::string out;
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty()) {
            Debug::LogError(
                "DateTime.ToString: the standard format \"{0}\" is not supported; use \"o\", \"r\", "
                "\"s\", \"u\" or a custom format such as \"yyyy-MM-dd\"",
                format);
            return value.ToString();
        }
        // The HTTP date form names UTC, so a local value is converted first.
        bool toUtc = (format[0] == 'r' || format[0] == 'R') && value.Kind() == DateTimeKind::Local;
        AppendCustom(out, toUtc ? value.ToUniversalTime() : value, pattern);
        return out;
    }
    AppendCustom(out, value, format);
    return out;
}

void DateTimeFormatter::AppendCustom(std::string& out, const DateTime& value, std::string_view format) {
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '\'' || c == '"') {
            i = AppendQuoted(out, format, i);
        } else if (c == '\\') {
            out += i + 1 < format.size() ? format[i + 1] : '\\';
            i += 2;
        } else if (c == '%' && i + 1 < format.size() && format[i + 1] != '%') {
            // "%d" is the one-letter custom specifier, not the standard format "d".
            if (!AppendField(out, value, format[i + 1], 1)) out += format[i + 1];
            i += 2;
        } else {
            int count = RepeatCount(format, i);
            if (!AppendField(out, value, c, count)) out.append(static_cast<size_t>(count), c);
            i += static_cast<size_t>(count);
        }
    }
}

size_t DateTimeFormatter::AppendQuoted(std::string& out, std::string_view format, size_t index) {
    char quote = format[index];
    size_t i = index + 1;
    while (i < format.size() && format[i] != quote) {
        if (format[i] == '\\' && i + 1 < format.size()) ++i;
        out += format[i++];
    }
    return i + 1;  // past the closing quote (or the end, when it is missing)
}

bool DateTimeFormatter::AppendField(std::string& out, const DateTime& value, char letter, int count) {
    auto twoOrOne = [&](int number) { out += count >= 2 ? fmt::format("{:02}", number) : fmt::format("{}", number); };
    switch (letter) {
        case 'y':
            if (count <= 2) {
                out += count == 2 ? fmt::format("{:02}", value.Year() % 100) : fmt::format("{}", value.Year() % 100);
            } else {
                out += fmt::format("{:0{}}", value.Year(), count);
            }
            return true;
        case 'M':
            if (count >= 4) {
                out += MonthNames[value.Month() - 1];
            } else if (count == 3) {
                out += AbbreviatedMonthNames[value.Month() - 1];
            } else {
                twoOrOne(value.Month());
            }
            return true;
        case 'd':
            if (count >= 4) {
                out += DayNames[static_cast<int>(value.GetDayOfWeek())];
            } else if (count == 3) {
                out += AbbreviatedDayNames[static_cast<int>(value.GetDayOfWeek())];
            } else {
                twoOrOne(value.Day());
            }
            return true;
        case 'H':
            twoOrOne(value.Hour());
            return true;
        case 'h':
            twoOrOne(value.Hour() % 12 == 0 ? 12 : value.Hour() % 12);
            return true;
        case 'm':
            twoOrOne(value.Minute());
            return true;
        case 's':
            twoOrOne(value.Second());
            return true;
        case 'f':
            AppendFraction(out, value, count, false);
            return true;
        case 'F':
            AppendFraction(out, value, count, true);
            return true;
        case 't':
            out += value.Hour() < 12 ? (count >= 2 ? "AM" : "A") : (count >= 2 ? "PM" : "P");
            return true;
        case 'z':
            AppendOffset(out, value, count);
            return true;
        case 'K':
            if (value.Kind() == DateTimeKind::Utc) out += 'Z';
            if (value.Kind() == DateTimeKind::Local) AppendOffset(out, value, 3);
            // One K stands for one zone mark however often the letter repeats.
            return true;
        default:
            return false;
    }
}

void DateTimeFormatter::AppendFraction(std::string& out, const DateTime& value, int digits, bool trimZeros) {
    digits = digits > 7 ? 7 : digits;
    int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
    for (int i = digits; i < 7; ++i) fraction /= 10;
    std::string text = fmt::format("{:0{}}", fraction, digits);
    if (trimZeros) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        // "ss.FFF" of a whole second prints no dangling point.
        if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
    }
    out += text;
}

void DateTimeFormatter::AppendOffset(std::string& out, const DateTime& value, int count) {
    int64_t offset = value.Kind() == DateTimeKind::Utc ? 0 : LocalTimeZone::UtcOffsetAtLocal(value.Ticks()).Ticks();
    int64_t magnitude = offset < 0 ? -offset : offset;
    int hours = static_cast<int>(magnitude / TimeSpan::TicksPerHour);
    int minutes = static_cast<int>(magnitude / TimeSpan::TicksPerMinute % 60);
    out += offset < 0 ? '-' : '+';
    if (count == 1) {
        out += fmt::format("{}", hours);
    } else if (count == 2) {
        out += fmt::format("{:02}", hours);
    } else {
        out += fmt::format("{:02}:{:02}", hours, minutes);
    }
}

}  // namespace engine
