#include "CompactNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace game {

namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

/// The suffixed forms shared by speed and jump; false when the value is 1000 or less.
bool SuffixedFloat(float val, std::string& out) {
    const double v = val;
    if (val > 1000000000.0f) {
        out = CompactNumberText::SpacedOneDecimal(v / 1e9, kDoubleDigits) + "B";
    } else if (val > 1000000.0f) {
        out = CompactNumberText::SpacedOneDecimal(v / 1e6, kDoubleDigits) + "M";
    } else if (val > 1000.0f) {
        out = CompactNumberText::SpacedOneDecimal(v / 1e3, kDoubleDigits) + "K";
    } else {
        return false;
    }
    return true;
}

/// Adds one to a string of decimal digits, growing it on a carry out of the first digit.
void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

/// Two digits at least, a minus sign before them: -5 → "-05".
std::string TwoDigits(int v) {
    const long long magnitude = std::llabs(static_cast<long long>(v));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return v < 0 ? "-" + digits : digits;
}

}  // namespace

std::string CompactNumberText::SpacedOneDecimal(double value, int significantDigits) {
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return value > 0 ? " ∞" : " -∞";
    // The value's leading significant digits, correctly rounded: d.ddd…e±x.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific,
                                      significantDigits - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits.push_back(c);
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    // Keep the digits down to the first decimal; the next digit rounds half away from zero.
    const int keep = exponent + 2;
    std::string tenths;
    bool roundUp = false;
    if (keep <= 0) {
        tenths = "0";
        roundUp = keep == 0 && digits[0] >= '5';
    } else {
        if (static_cast<size_t>(keep) > digits.size()) digits.append(static_cast<size_t>(keep) - digits.size(), '0');
        tenths = digits.substr(0, static_cast<size_t>(keep));
        roundUp = static_cast<size_t>(keep) < digits.size() && digits[static_cast<size_t>(keep)] >= '5';
    }
    if (roundUp) IncrementDigits(tenths);
    while (tenths.size() > 2 && tenths[0] == '0') tenths.erase(tenths.begin());
    if (tenths.size() < 2) tenths.insert(tenths.begin(), '0');

    const bool zero = tenths.find_first_not_of('0') == std::string::npos;
    std::string out = " ";
    if (value < 0 && !zero) out += '-';
    out += tenths.substr(0, tenths.size() - 1);
    out += '.';
    out += tenths.back();
    return out;
}

std::string CompactNumberText::FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    char buffer[64];
    const float magnitude = std::fabs(value);
    if (magnitude != 0.0f && magnitude < 1e-4f) {
        // Tiny values in exponent form with at least two exponent digits: 1E-05.
        const auto r = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
        std::string text(buffer, r.ptr);
        const size_t e = text.find('e');
        std::string exponent = text.substr(e + 2);
        while (exponent.size() > 2 && exponent[0] == '0') exponent.erase(exponent.begin());
        return text.substr(0, e) + "E" + text[e + 1] + exponent;
    }
    // Six significant digits, as a stream prints a float: bonuses are sums of float fractions, and
    // the shortest exact text of 0.05f + 0.01f is "0.060000002", not what a player expects to read.
    const auto r = magnitude < 1e6f
                       ? std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6)
                       : std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return std::string(buffer, r.ptr);
}

std::string CompactNumberText::Speed(float val) {
    std::string out;
    if (SuffixedFloat(val, out)) return out;
    return SpacedOneDecimal(val, kFloatDigits);
}

std::string CompactNumberText::Jump(float val) {
    std::string out;
    if (SuffixedFloat(val, out)) return out;
    return FloatText(val);
}

std::string CompactNumberText::Count(int v) {
    if (v >= 1000000001) return SpacedOneDecimal(v / 1e9, kDoubleDigits) + "B";
    if (v >= 1000001) return SpacedOneDecimal(v / 1e6, kDoubleDigits) + "M";
    if (v < 1001) return std::to_string(v);
    return SpacedOneDecimal(v / 1e3, kDoubleDigits) + "K";
}

std::string CompactNumberText::Countdown(int seconds) {
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace game
