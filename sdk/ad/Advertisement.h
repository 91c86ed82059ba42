#pragma once
// A loaded advertisement of the SDK: valid for a while, shown once, then closed and destroyed.

#include <cstdint>
#include <memory>

#include "AdTypes.h"
#include "engine/core/Event.h"

namespace sdk {

class AdStandIn;

/// Made only by AdNative's loads and handed over in the loaded action. Every event is raised later
/// on the main thread, never inside the call that caused it.
class Advertisement : public std::enable_shared_from_this<Advertisement> {
public:
    enum class State { Loaded, Showing, Closed, Destroyed };

    virtual ~Advertisement() = default;
    Advertisement(const Advertisement&) = delete;
    Advertisement& operator=(const Advertisement&) = delete;

    /// True while the advertisement can be shown: loaded, not shown yet, not expired, not destroyed.
    bool IsValid() const;
    /// Starts showing it full screen; false when it is not valid or another advertisement is showing.
    bool Show();
    /// Releases it. Throws std::runtime_error when the stand-in is told to fail releases.
    void Destroy();

    /// Raised once when the player has closed the shown advertisement.
    engine::Event<> closedEvent;

    AdKind kind() const { return kind_; }
    int64_t spaceId() const { return spaceId_; }
    State state() const { return state_; }

protected:
    Advertisement(AdKind kind, int64_t spaceId, uint64_t standInSerial, double expiresAt);

private:
    friend class AdStandIn;
    AdKind kind_;
    int64_t spaceId_;
    uint64_t standInSerial_;
    double expiresAt_;
    State state_ = State::Loaded;
};

/// A rewarded video: the reward is verified (or refused) after it has been watched to its end,
/// always before its closed event.
class RewardVideoAd final : public Advertisement {
public:
    RewardVideoAd(int64_t spaceId, uint64_t standInSerial, double expiresAt)
        : Advertisement(AdKind::RewardVideo, spaceId, standInSerial, expiresAt) {}
    /// Raised with the network's verification data; at most once per showing.
    engine::Event<RewardVerifyArgs> rewardVerifiedEvent;
};

/// An interstitial: shown, closable after a few seconds, no reward.
class InterstitialAd final : public Advertisement {
public:
    InterstitialAd(int64_t spaceId, uint64_t standInSerial, double expiresAt)
        : Advertisement(AdKind::Interstitial, spaceId, standInSerial, expiresAt) {}
};

}  // namespace sdk
