#pragma once
// What the stand-in does: latencies, fill, verification, the length of the advertisements, and the
// game's advertising account values. Build settings with harmless defaults; settings.json may
// override every value except the media key; tests and scripts set them directly.

#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

enum class AdLoadResult { Fill, NoFill, NoNetwork };
enum class AdVerifyOutcome { Verified, Failed, Never };

struct AdAccount {
    int64_t mediaId = 0;
    /// Secret: never logged, shown or written.
    std::string mediaKey;
    int64_t rewardId = 0;
    int64_t interstitialId = 0;
};

struct AdStandInSettings {
    bool initSucceeds = true;
    double initSeconds = 0.1;
    double loadSeconds = 0.5;
    AdLoadResult loadResult = AdLoadResult::Fill;
    /// A loaded advertisement that has not been shown is no longer valid after this long.
    double expirySeconds = 1800;
    AdVerifyOutcome verify = AdVerifyOutcome::Verified;
    double verifySeconds = 0.2;
    /// Show() refuses (a device that cannot open the advertisement's screen).
    bool showFails = false;
    /// Destroy() throws.
    bool destroyThrows = false;
    float rewardSeconds = 15, rewardClosableAfter = 5;
    float interstitialSeconds = 5, interstitialClosableAfter = 3;

    /// The build's values, then the per-user settings file's "ads" section on top.
    static AdStandInSettings Defaults();
};

/// The build's account values, with the non-secret ones from the per-user settings file on top.
AdAccount DefaultAdAccount();

/// "fill"/"nofill"/"nonetwork" and "verified"/"failed"/"never"; false for anything else.
bool ParseAdLoadResult(std::string_view text, AdLoadResult& out);
bool ParseAdVerifyOutcome(std::string_view text, AdVerifyOutcome& out);

}  // namespace sdk
