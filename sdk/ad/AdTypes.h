#pragma once
// Plain data the advertising SDK takes and gives: configuration, load request, errors and the
// reward-verification result.

#include <cstdint>
#include <string>

namespace sdk {

/// What initialisation needs. The media key is a secret of the game's account: the SDK keeps it
/// and never writes it anywhere.
struct AdConfig {
    int64_t mediaId = 0;
    std::string mediaKey;
    bool enableDebugLog = false;
    /// Shake-to-open interaction on the advertisements.
    bool shakeEnabled = true;
};

/// One load of one slot (space). A slot id must be > 0.
struct AdRequest {
    int64_t spaceId = 0;
};

/// A failure reported by the SDK.
struct AdError {
    std::string code;
    std::string message;
    /// "code / message", the form the game writes into its log lines.
    std::string ToString() const { return code + " / " + message; }
};

/// Delivered with a rewarded video's reward-verified event.
struct RewardVerifyArgs {
    bool isVerified = false;
    int rewardAmount = 0;
    std::string rewardName;
    int code = 0;
    std::string message;
};

enum class AdKind { RewardVideo, Interstitial };

}  // namespace sdk
