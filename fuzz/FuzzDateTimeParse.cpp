// Date-time text from anywhere (the Date header of a web answer, a saved start time) must never
// crash the parsers or read outside the text, and any value they accept must survive the
// round-trip text unchanged.
//
// Input: the whole input is tried as a general date-time and against both HTTP date patterns.
// When it holds a newline, the part before it is also used as a format (for the exact parser on
// the rest, and for formatting a fixed value).

#include <stdlib.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/platform/DateTime.h"

namespace {

constexpr std::string_view GmtPattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
constexpr std::string_view OffsetPattern = "ddd, dd MMM yyyy HH':'mm':'ss zzz";

// An accepted value printed as "o" text reads back as the same ticks and kind.
void CheckRoundTrip(const engine::DateTime& value) {
    if (value.Kind() == engine::DateTimeKind::Utc) __builtin_trap();  // parsers give Local or Unspecified
    engine::DateTime back;
    std::string text = value.ToString("o");
    if (!engine::DateTime::TryParse(text, back)) __builtin_trap();
    if (back.Ticks() != value.Ticks() || back.Kind() != value.Kind()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        // A fixed zone with a non-zero offset, written as a rule so no zone database is needed.
        setenv("TZ", "CST-8", 1);
        return true;
    }();
    (void)once;
    std::string_view input(reinterpret_cast<const char*>(data), size);

    engine::DateTime value;
    std::string error;
    if (engine::DateTime::TryParse(input, value, &error)) CheckRoundTrip(value);
    for (std::string_view pattern : {GmtPattern, OffsetPattern}) {
        if (engine::DateTime::TryParseExact(input, pattern, value, &error)) {
            if (value.Kind() != engine::DateTimeKind::Local) __builtin_trap();
            CheckRoundTrip(value);
        }
    }

    size_t newline = input.find('\n');
    if (newline != std::string_view::npos) {
        std::string_view format = input.substr(0, newline);
        if (engine::DateTime::TryParseExact(input.substr(newline + 1), format, value, &error)) CheckRoundTrip(value);
        engine::DateTime fixed(2026, 12, 22, 16, 30, 5, 123, engine::DateTimeKind::Local);
        std::string text = fixed.ToString(format);
        (void)text;
    }
    return 0;
}
