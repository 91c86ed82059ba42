#pragma once
// What the store-platform stand-in does: how initialisation, the login and the compliance check
// answer and how long each takes, and the game's platform account values. Build settings with
// harmless defaults; settings.json may override every value except the client token; tests and
// scripts set them directly.

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

/// Initialisation succeeds, fails, or never answers.
enum class TapInitOutcome { Succeed, Fail, Never };
/// The login screen: accepted by itself after loginScreenSeconds (auto), waits for the player's
/// 登录 or 取消 (manual), or is cancelled or fails by itself after loginScreenSeconds.
enum class TapLoginMode { Auto, Manual, Cancel, Fail };

/// The game's account at the platform.
struct TapClientConfig {
    /// 18 lower-case letters and digits.
    std::string clientId;
    /// 40 letters and digits. Secret: never logged, shown or written.
    std::string clientToken;
};

struct TapStandInSettings {
    TapInitOutcome init = TapInitOutcome::Succeed;
    double initSeconds = 0.3;
    TapLoginMode login = TapLoginMode::Auto;
    /// How long the login screen shows before auto, cancel or fail acts.
    double loginScreenSeconds = 0.6;
    /// From 登录 to the account (the platform's round trip).
    double loginSeconds = 0.2;
    /// The compliance answers, one per check in turn since Init; the last one answers every later check.
    std::vector<int> complianceCodes{500};
    double complianceSeconds = 0.5;
    /// How many times each answer is delivered (a platform that repeats itself), on later frames.
    int complianceRepeats = 1;
    /// RegisterComplianceCallback throws.
    bool registerThrows = false;
    /// GetCurrentAccount answers with an error.
    bool accountLookupFails = false;

    /// The build's values, then the per-user settings file's on top.
    static TapStandInSettings Defaults();
};

/// The build's account values, with the client id from the per-user settings file on top.
TapClientConfig DefaultTapClientConfig();

/// "succeed"/"fail"/"never" and "auto"/"manual"/"cancel"/"fail"; false for anything else.
bool ParseTapInitOutcome(std::string_view text, TapInitOutcome& out);
bool ParseTapLoginMode(std::string_view text, TapLoginMode& out);
/// "500" or "1001,500": codes separated by commas; false (and `out` untouched) for anything else.
bool ParseTapComplianceCodes(std::string_view text, std::vector<int>& out);

}  // namespace sdk
