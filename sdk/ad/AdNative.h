#pragma once
// The SDK's advertisement loader.

#include <functional>
#include <memory>

#include "AdTypes.h"
#include "Advertisement.h"

namespace sdk {

/// Made by AdSdk::CreateAdNative and reused for every load. Exactly one of the two actions of a
/// load is called, later, on the main thread.
class AdNative {
public:
    using RewardLoaded = std::function<void(std::shared_ptr<RewardVideoAd>)>;
    using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>)>;
    using Failed = std::function<void(AdError)>;

    void LoadRewardVideoAd(const AdRequest& request, RewardLoaded onLoaded, Failed onFailed);
    void LoadInterstitialAd(const AdRequest& request, InterstitialLoaded onLoaded, Failed onFailed);
};

}  // namespace sdk
