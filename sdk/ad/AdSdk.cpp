#include "AdSdk.h"

#include "AdStandIn.h"

namespace sdk {

const char* AdSdk::Name() { return "广告SDK"; }

void AdSdk::Init(const AdConfig& config, std::function<void(std::string)> onSuccess,
                 std::function<void(AdError)> onFailure) {
    AdStandIn::Current().Init(config, std::move(onSuccess), std::move(onFailure));
}

bool AdSdk::IsInitialized() { return AdStandIn::Exists() && AdStandIn::Current().initialized(); }

// Desktop builds need no runtime permission; the Android SDK asks for phone state and storage here.
void AdSdk::RequestPermissionIfNecessary() {}

std::shared_ptr<AdNative> AdSdk::CreateAdNative() { return std::make_shared<AdNative>(); }

void AdNative::LoadRewardVideoAd(const AdRequest& request, RewardLoaded onLoaded, Failed onFailed) {
    AdStandIn::Current().LoadRewardVideo(request, std::move(onLoaded), std::move(onFailed));
}

void AdNative::LoadInterstitialAd(const AdRequest& request, InterstitialLoaded onLoaded, Failed onFailed) {
    AdStandIn::Current().LoadInterstitial(request, std::move(onLoaded), std::move(onFailed));
}

}  // namespace sdk
