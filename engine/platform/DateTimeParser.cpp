// Sections: text cursor and helpers; the general parser; the exact parser; assembling the value.

#include "DateTimeParser.h"

#include <fmt/format.h>

#include "DateTime.h"
#include "DateTimeFormatter.h"
#include "LocalTimeZone.h"

namespace engine {

// --- text cursor and helpers -----------------------------------------------------------------

namespace {

// Reads forward through the text; every read checks the end first.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Take(char c) {
        if (AtEnd() || text[pos] != c) return false;
        ++pos;
        return true;
    }
    // Between minDigits and maxDigits decimal digits, as many as there are.
    bool Digits(int minDigits, int maxDigits, int64_t& value) {
        int count = 0;
        value = 0;
        while (count < maxDigits && !AtEnd() && IsDigit(text[pos])) {
            // Long digit runs saturate instead of overflowing; no field accepts such a value.
            value = value < MaxValue / 10 ? value * 10 + (text[pos] - '0') : MaxValue;
            ++pos;
            ++count;
        }
        return count >= minDigits;
    }
    bool Digits(int minDigits, int maxDigits, int& value) {
        int64_t wide = 0;
        bool ok = Digits(minDigits, maxDigits, wide);
        value = static_cast<int>(wide < MaxValue ? wide : MaxValue);
        return ok;
    }
    static constexpr int64_t MaxValue = 999'999'999;
    // Case-insensitive ASCII match of `word`.
    bool TakeWord(std::string_view word) {
        if (text.size() - pos < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            if (Lower(text[pos + i]) != Lower(word[i])) return false;
        }
        pos += word.size();
        return true;
    }
    void SkipSpaces() {
        while (!AtEnd() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

// Text fit for a log line: at most 80 bytes, control characters shown as '?'.
std::string Quote(std::string_view text) {
    size_t length = text.size();
    if (length > 80) {
        length = 80;
        // Cut before a whole UTF-8 character, not inside one.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    std::string out = "'";
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : text[i];
    }
    if (length < text.size()) out += "...";
    return out + "'";
}

bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

// Seven digits of fraction; more digits are read and dropped.
void ReadFraction(Cursor& in, int64_t& ticks) {
    ticks = 0;
    int count = 0;
    while (!in.AtEnd() && Cursor::IsDigit(in.Peek())) {
        if (count < 7) ticks = ticks * 10 + (in.Peek() - '0');
        ++count;
        ++in.pos;
    }
    for (int i = count; i < 7; ++i) ticks *= 10;
}

// "+08:00", "+0800", "-5", "+8:00" after the sign; `hourDigitsMin` 2 for "zz".
bool ReadOffset(Cursor& in, int hourDigitsMin, bool withMinutes, bool minutesOptional, int64_t& offsetTicks) {
    int sign = in.Take('+') ? 1 : (in.Take('-') ? -1 : 0);
    if (sign == 0) return false;
    int hours = 0;
    int minutes = 0;
    if (!in.Digits(hourDigitsMin, 2, hours)) return false;
    if (withMinutes) {
        bool colon = in.Take(':');
        bool haveMinutes = in.Digits(2, 2, minutes);
        if (!haveMinutes && (colon || !minutesOptional)) return false;
    }
    if (hours > 14 || minutes > 59 || (hours == 14 && minutes > 0)) return false;
    offsetTicks = sign * (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute);
    return true;
}

// Index of the matching name, or -1.
template <size_t N>
int TakeName(Cursor& in, const std::string_view (&names)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (in.TakeWord(names[i])) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// --- the general parser ----------------------------------------------------------------------

namespace {

// "yyyy-M-d", "yyyy/M/d", "yyyy.M.d" or "M/d/yyyy".
bool ReadDate(Cursor& in, DateTimeParser::Fields& fields) {
    size_t start = in.pos;
    int64_t first = 0;
    if (!in.Digits(1, 4, first)) return false;
    size_t firstDigits = in.pos - start;
    char separator = in.Peek();
    if (firstDigits == 4) {
        if (separator != '-' && separator != '/' && separator != '.') return false;
        fields.year = static_cast<int>(first);
        return in.Take(separator) && in.Digits(1, 2, fields.month) && in.Take(separator) && in.Digits(1, 2, fields.day);
    }
    if (firstDigits > 2 || separator != '/') return false;
    fields.month = static_cast<int>(first);
    return in.Take('/') && in.Digits(1, 2, fields.day) && in.Take('/') && in.Digits(4, 4, fields.year);
}

// "H:mm", "H:mm:ss" or "H:mm:ss.fffffff" (any number of fraction digits).
bool ReadTime(Cursor& in, DateTimeParser::Fields& fields) {
    if (!in.Digits(1, 2, fields.hour) || !in.Take(':') || !in.Digits(2, 2, fields.minute)) return false;
    if (!in.Take(':')) return true;
    if (!in.Digits(2, 2, fields.second)) return false;
    if (in.Take('.') || in.Take(',')) {
        if (!Cursor::IsDigit(in.Peek())) return false;
        ReadFraction(in, fields.fractionTicks);
    }
    return true;
}

// "Z", "GMT", "UTC" (each optionally followed by an offset) or a bare offset; true when absent.
bool ReadZone(Cursor& in, DateTimeParser::Fields& fields) {
    if (in.TakeWord("Z") || in.TakeWord("GMT") || in.TakeWord("UTC")) {
        fields.hasZone = true;
        if (in.Peek() == '+' || in.Peek() == '-') return ReadOffset(in, 1, true, true, fields.offsetTicks);
        return true;
    }
    if (in.Peek() == '+' || in.Peek() == '-') {
        fields.hasZone = true;
        return ReadOffset(in, 1, true, true, fields.offsetTicks);
    }
    return true;
}

}  // namespace

bool DateTimeParser::ParseGeneral(std::string_view text, DateTime& result, std::string* error) {
    Cursor in{text};
    Fields fields;
    in.SkipSpaces();
    bool ok = ReadDate(in, fields);
    if (ok && (in.Take('T') || in.Take('t'))) {
        ok = ReadTime(in, fields);
    } else if (ok) {
        in.SkipSpaces();
        if (Cursor::IsDigit(in.Peek())) ok = ReadTime(in, fields);
    }
    if (ok) {
        in.SkipSpaces();
        ok = ReadZone(in, fields);
        in.SkipSpaces();
    }
    if (!ok || !in.AtEnd()) {
        return Fail(error, fmt::format("String {} was not recognized as a valid DateTime.", Quote(text)));
    }
    return Assemble(fields, text, result, error);
}

// --- the exact parser ------------------------------------------------------------------------

namespace {

// Reads one specifier (letter repeated `count` times); false on mismatch. `known` is set false
// for a letter that is no specifier, which the caller then matches literally.
bool ReadField(Cursor& in, char letter, int count, DateTimeParser::Fields& fields, bool& known) {
    known = true;
    int64_t wide = 0;
    switch (letter) {
        case 'y':
            if (count <= 2) {
                if (!in.Digits(count, 2, fields.year)) return false;
                // Two-digit years: 00-49 are 2000-2049, 50-99 are 1950-1999.
                fields.year += fields.year < 50 ? 2000 : 1900;
                return true;
            }
            return in.Digits(count, count, fields.year);
        case 'M':
            if (count >= 3) {
                fields.month = 1 + (count == 3 ? TakeName(in, DateTimeFormatter::AbbreviatedMonthNames)
                                               : TakeName(in, DateTimeFormatter::MonthNames));
                return fields.month > 0;
            }
            return in.Digits(count, 2, fields.month);
        case 'd':
            if (count >= 3) {
                fields.dayOfWeek = count == 3 ? TakeName(in, DateTimeFormatter::AbbreviatedDayNames)
                                              : TakeName(in, DateTimeFormatter::DayNames);
                return fields.dayOfWeek >= 0;
            }
            return in.Digits(count, 2, fields.day);
        case 'H':
            return in.Digits(count >= 2 ? 2 : 1, 2, fields.hour);
        case 'h':
            return in.Digits(count >= 2 ? 2 : 1, 2, fields.hour12);
        case 'm':
            return in.Digits(count >= 2 ? 2 : 1, 2, fields.minute);
        case 's':
            return in.Digits(count >= 2 ? 2 : 1, 2, fields.second);
        case 'f':
        case 'F': {
            int digits = count > 7 ? 7 : count;
            size_t start = in.pos;
            if (!in.Digits(letter == 'f' ? digits : 0, digits, wide)) return false;
            for (size_t i = in.pos - start; i < 7; ++i) wide *= 10;
            fields.fractionTicks = wide;
            return true;
        }
        case 't':
            if (count == 1) {
                fields.afternoon = in.TakeWord("A") ? 0 : (in.TakeWord("P") ? 1 : -1);
            } else {
                fields.afternoon = in.TakeWord("AM") ? 0 : (in.TakeWord("PM") ? 1 : -1);
            }
            return fields.afternoon >= 0;
        case 'z':
            fields.hasZone = true;
            return ReadOffset(in, count == 2 ? 2 : 1, count >= 3, false, fields.offsetTicks);
        case 'K':
            if (in.Take('Z')) {
                fields.hasZone = true;
                return true;
            }
            if (in.Peek() != '+' && in.Peek() != '-') return true;  // no zone: Unspecified
            fields.hasZone = true;
            return ReadOffset(in, 1, true, false, fields.offsetTicks);
        default:
            known = false;
            return false;
    }
}

// Matches a quoted literal starting at format[index]; returns the index after the closing quote.
bool ReadQuoted(Cursor& in, std::string_view format, size_t& index, DateTimeParser::Fields& fields) {
    char quote = format[index];
    std::string literal;
    size_t i = index + 1;
    while (i < format.size() && format[i] != quote) {
        if (format[i] == '\\' && i + 1 < format.size()) ++i;
        literal += format[i++];
    }
    index = i + 1;
    for (char c : literal) {
        if (!in.Take(c)) return false;
    }
    // The HTTP date form and "u" mark UTC with a literal.
    if (literal == "GMT" || literal == "Z") {
        fields.hasZone = true;
        fields.offsetTicks = 0;
    }
    return true;
}

}  // namespace

bool DateTimeParser::ParseExact(std::string_view text, std::string_view format, DateTime& result, std::string* error) {
    if (format.size() == 1) {
        std::string_view pattern = DateTimeFormatter::StandardPattern(format[0]);
        if (pattern.empty()) return Fail(error, fmt::format("The format {} is not supported.", Quote(format)));
        format = pattern;
    }
    if (format.empty()) return Fail(error, "The format is empty.");
    Cursor in{text};
    Fields fields;
    size_t i = 0;
    bool ok = true;
    while (ok && i < format.size()) {
        char c = format[i];
        if (c == '\'' || c == '"') {
            ok = ReadQuoted(in, format, i, fields);
        } else if (c == '\\') {
            ok = i + 1 < format.size() ? in.Take(format[i + 1]) : in.Take('\\');
            i += 2;
        } else if (c == '%' && i + 1 < format.size() && format[i + 1] != '%') {
            bool known = true;
            ok = ReadField(in, format[i + 1], 1, fields, known) || (!known && in.Take(format[i + 1]));
            i += 2;
        } else {
            int count = DateTimeFormatter::RepeatCount(format, i);
            bool known = true;
            ok = ReadField(in, c, count, fields, known);
            for (int k = 0; !known && k < count; ++k) ok = in.Take(c);
            i += static_cast<size_t>(count);
        }
    }
    if (!ok || !in.AtEnd()) {
        return Fail(error, fmt::format("String {} was not recognized as a valid DateTime of the format {} "
                                       "(mismatch at character {}).",
                                       Quote(text), Quote(format), in.pos + 1));
    }
    return Assemble(fields, text, result, error);
}

// --- assembling the value --------------------------------------------------------------------

bool DateTimeParser::Assemble(const Fields& fields, std::string_view text, DateTime& result, std::string* error) {
    int year = fields.year;
    int month = fields.month;
    int day = fields.day;
    if (year < 0 && month < 0 && day < 0) {
        // A time alone is a time of today.
        DateTime today = DateTime::Today();
        year = today.Year();
        month = today.Month();
        day = today.Day();
    }
    year = year < 0 ? DateTime::Today().Year() : year;
    month = month < 0 ? 1 : month;
    day = day < 0 ? 1 : day;
    int hour = fields.hour;
    if (fields.hour12 >= 0) {
        if (fields.hour12 < 1 || fields.hour12 > 12) {
            return Fail(error, fmt::format("String {} has an hour outside 1-12.", Quote(text)));
        }
        hour = fields.hour12 % 12 + (fields.afternoon == 1 ? 12 : 0);
    }
    DateTime wall;
    if (!DateTime::TryCreate(year, month, day, hour, fields.minute, fields.second, fields.fractionTicks,
                             DateTimeKind::Unspecified, wall)) {
        return Fail(error, fmt::format("String {} names a date or time that does not exist.", Quote(text)));
    }
    if (fields.dayOfWeek >= 0 && fields.dayOfWeek != static_cast<int>(wall.GetDayOfWeek())) {
        return Fail(error, fmt::format("String {} was not recognized as a valid DateTime because the day of "
                                       "week was incorrect.",
                                       Quote(text)));
    }
    if (!fields.hasZone) {
        result = wall;
        return true;
    }
    int64_t utcTicks = wall.Ticks() - fields.offsetTicks;
    if (utcTicks < 0 || utcTicks > DateTime::MaxTicks) {
        return Fail(error, fmt::format("String {} names an instant outside 0001-01-01..9999-12-31.", Quote(text)));
    }
    int64_t localTicks = utcTicks + LocalTimeZone::UtcOffsetAtUtc(utcTicks).Ticks();
    if (localTicks < 0 || localTicks > DateTime::MaxTicks) {
        return Fail(error, fmt::format("String {} names an instant whose local time lies outside "
                                       "0001-01-01..9999-12-31.",
                                       Quote(text)));
    }
    result = DateTime::SpecifyKind(DateTime(localTicks), DateTimeKind::Local);
    return true;
}

}  // namespace engine
