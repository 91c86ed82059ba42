#pragma once
// The game's one door to the advertising SDK: keeps a rewarded video and an interstitial loaded
// and shows them on request; a reward action runs only once the SDK has verified the reward.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "sdk/ad/AdNative.h"
#include "sdk/ad/AdTypes.h"
#include "sdk/ad/Advertisement.h"

namespace game {

/// One instance, kept across scene loads (a later duplicate destroys its own object). Every scene
/// that may ask for an advertisement holds one, so whichever scene starts the run provides it.
class TapAD : public engine::Behaviour {
public:
    /// The game's advertising account (settings of the build; see sdk/ad). The key is never logged.
    int64_t mediaId = 0;
    std::string mediaKey;
    int64_t rewardId = 0;
    int64_t interstitialId = 0;

    std::shared_ptr<sdk::RewardVideoAd> rewardAd;
    std::shared_ptr<sdk::InterstitialAd> interstitialAd;
    std::shared_ptr<sdk::AdNative> adNative;
    bool isLoadingReward = false;
    bool isLoadingInterstitial = false;
    bool sdkInitSucceeded = false;
    /// The reward action of the current rewarded-video request.
    std::function<void()> pendingRewardCallback;

    /// The registered instance, or null.
    static TapAD* Instance();

    /// Shows the rewarded video; `callBack` runs once, after the reward has been verified. Without
    /// a ready video the request is dropped (logged) and a load starts; the caller asks again later.
    void ShowRewardAd(std::function<void()> callBack);
    /// Shows the interstitial if one is ready; otherwise logs and starts loading one.
    void ShowInterstitialAd();
    /// Start-up (first frame): initialises the SDK, then loads one advertisement of each kind.
    void Init();
    void RequestPermissionsIfNeeded();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<TapAD>& f) { Behaviour::Describe(f); }

private:
    void LoadRewardAd();
    void LoadInterstitialAd();
    bool EnsureInitialized();
    void OnRewardVerified(sdk::RewardVerifyArgs args);
    void OnRewardAdClosed();
    void OnInterstitialAdClosed();
    void CleanupAd(std::shared_ptr<sdk::RewardVideoAd>& ad);
    void CleanupAd(std::shared_ptr<sdk::InterstitialAd>& ad);
    /// Destroys through the SDK, which may throw; the reference is cleared either way.
    static void DestroyAd(sdk::Advertisement& ad);
    /// True when this object is still the registered instance (SDK answers can outlive it).
    bool IsLive() const;

    /// Whether the video now on screen was started for pendingRewardCallback and has not paid out:
    /// a verification with no showing of ours behind it pays nothing.
    bool rewardShowing = false;
    /// The interstitial is on screen (until its closed event).
    bool interstitialShowing = false;

    static inline engine::Ref<TapAD> instance;
};

}  // namespace game
