#pragma once
// Parses JSON text so that float fields read back bit for bit.
//
// nlohmann parses numbers to double; rounding that double to float differs from reading the text
// as a float for a few values (7.038531e-26 is one: its shortest float text, read through double,
// lands on the neighbouring float). This parser reads every fractional number text directly as a
// float and stores that float's exact double value, so a later cast to float is exact.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace game {

/// JSON parsing for texts whose fractional numbers are single-precision values.
class ExactFloatJsonParser {
public:
    /// True and `out` set when `text` is one complete JSON value; otherwise false, `out` untouched
    /// and the reason in `error` (when given). A fractional number out of float range keeps its
    /// double value, so readers can reject it.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string* error = nullptr);
};

}  // namespace game
