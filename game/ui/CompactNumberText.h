#pragma once
// The HUD's compact number texts (K, M, B suffixes) and prop countdowns.

#include <string>

namespace game {

/// Number texts as the HUD shows them. The one-decimal forms start with a space (" 1.5K",
/// " 12.3"); plain forms have none ("1000", "2.5"). Thresholds are strict: a speed of 1000.0
/// stays " 1000.0", 1001 coins become " 1.0K".
class CompactNumberText {
public:
    /// Speed figure: above 1e9 " x.xB", above 1e6 " x.xM", above 1e3 " x.xK", else " x.x".
    static std::string Speed(float val);
    /// Jump figure: the same suffix forms; otherwise the float's shortest text ("2.5", "0").
    static std::string Jump(float val);
    /// Coins, coupons, tickets: from 1,000,000,001 " x.xB", from 1,000,001 " x.xM", up to 1000
    /// the plain number, between them " x.xK".
    static std::string Count(int v);
    /// Prop countdown "MM:SS" from whole seconds: 125 → "02:05", 6000 → "100:00".
    static std::string Countdown(int seconds);

    /// A space, then `value` rounded half away from zero to one decimal after taking it to
    /// `significantDigits` significant digits (15 for doubles, 7 for floats).
    static std::string SpacedOneDecimal(double value, int significantDigits);
    /// The shortest text that reads back as `value`: "2.5", "0", "1E-05" below 1e-4.
    static std::string FloatText(float value);
};

}  // namespace game
