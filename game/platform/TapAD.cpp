#include "TapAD.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "sdk/ad/AdSdk.h"
#include "sdk/ad/AdStandInSettings.h"

namespace game {

TapAD* TapAD::Instance() { return instance.get(); }

bool TapAD::IsLive() const { return instance.get() == this; }

// --- lifecycle -----------------------------------------------------------------------------------

void TapAD::Awake() {
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    const sdk::AdAccount account = sdk::DefaultAdAccount();
    mediaId = account.mediaId;
    mediaKey = account.mediaKey;
    rewardId = account.rewardId;
    interstitialId = account.interstitialId;
}

void TapAD::Start() {
    if (IsLive()) Init();
}

void TapAD::OnDestroy() {
    if (!IsLive()) return;
    CleanupAd(rewardAd);
    CleanupAd(interstitialAd);
    pendingRewardCallback = nullptr;
    rewardShowing = false;
    interstitialShowing = false;
    isLoadingReward = false;
    isLoadingInterstitial = false;
    instance = nullptr;
}

// --- initialisation ------------------------------------------------------------------------------

void TapAD::Init() {
    sdk::AdConfig config;
    config.mediaId = mediaId;
    config.mediaKey = mediaKey;
    config.enableDebugLog = false;
    config.shakeEnabled = true;
    engine::Ref<TapAD> self(this);
    sdk::AdSdk::Init(
        config,
        [self](std::string message) {
            TapAD* ad = self.get();
            if (!ad) return;
            engine::Debug::Log("{0} 初始化成功: {1}", sdk::AdSdk::Name(), message);
            ad->sdkInitSucceeded = true;
            ad->RequestPermissionsIfNeeded();
            ad->LoadRewardAd();
            ad->LoadInterstitialAd();
        },
        [self](sdk::AdError error) {
            TapAD* ad = self.get();
            if (!ad) return;
            engine::Debug::LogError("{0} 初始化失败: {1} / {2}", sdk::AdSdk::Name(), error.code, error.message);
            ad->sdkInitSucceeded = false;
        });
}

void TapAD::RequestPermissionsIfNeeded() { sdk::AdSdk::RequestPermissionIfNecessary(); }

bool TapAD::EnsureInitialized() {
    if (sdk::AdSdk::IsInitialized() && sdkInitSucceeded) return true;
    engine::Debug::Log("等待初始化 SDK");
    return false;
}

// --- loading -------------------------------------------------------------------------------------

void TapAD::LoadRewardAd() {
    if (!EnsureInitialized()) return;
    if (isLoadingReward) {
        engine::Debug::Log("激励视频正在加载中，跳过重复请求");
        return;
    }
    if (!adNative) adNative = sdk::AdSdk::CreateAdNative();
    CleanupAd(rewardAd);
    isLoadingReward = true;
    engine::Ref<TapAD> self(this);
    adNative->LoadRewardVideoAd(
        sdk::AdRequest{rewardId},
        [self](std::shared_ptr<sdk::RewardVideoAd> ad) {
            TapAD* t = self.get();
            if (!t) {
                if (ad) DestroyAd(*ad);
                return;
            }
            t->CleanupAd(t->rewardAd);  // never drop a loaded one on the floor
            t->rewardAd = std::move(ad);
            t->isLoadingReward = false;
            engine::Debug::Log("激励视频加载成功");
            t->rewardAd->closedEvent.Add(t, &TapAD::OnRewardAdClosed);
        },
        [self](sdk::AdError error) {
            TapAD* t = self.get();
            if (!t) return;
            t->isLoadingReward = false;
            engine::Debug::Log("激励视频加载失败: {0}", error.ToString());
        });
}

void TapAD::LoadInterstitialAd() {
    if (!EnsureInitialized()) return;
    if (isLoadingInterstitial) {
        engine::Debug::Log("插屏广告正在加载中，跳过重复请求");
        return;
    }
    if (!adNative) adNative = sdk::AdSdk::CreateAdNative();
    CleanupAd(interstitialAd);
    isLoadingInterstitial = true;
    engine::Ref<TapAD> self(this);
    adNative->LoadInterstitialAd(
        sdk::AdRequest{interstitialId},
        [self](std::shared_ptr<sdk::InterstitialAd> ad) {
            TapAD* t = self.get();
            if (!t) {
                if (ad) DestroyAd(*ad);
                return;
            }
            t->CleanupAd(t->interstitialAd);
            t->interstitialAd = std::move(ad);
            t->isLoadingInterstitial = false;
            engine::Debug::Log("插屏广告加载成功");
            t->interstitialAd->closedEvent.Add(t, &TapAD::OnInterstitialAdClosed);
        },
        [self](sdk::AdError error) {
            TapAD* t = self.get();
            if (!t) return;
            t->isLoadingInterstitial = false;
            engine::Debug::Log("插屏广告加载失败: {0}", error.ToString());
        });
}

// --- showing -------------------------------------------------------------------------------------

void TapAD::ShowRewardAd(std::function<void()> callBack) {
    // The video on screen keeps its action: replacing it (or reloading under it) would cost the
    // player the reward being watched for.
    if (rewardShowing) {
        engine::Debug::Log("激励视频正在展示，忽略新的请求");
        return;
    }
    if (!rewardAd || !rewardAd->IsValid()) {
        engine::Debug::Log("暂时没有激励视频广告，正在加载...");
        pendingRewardCallback = std::move(callBack);
        rewardShowing = false;
        LoadRewardAd();
        return;
    }
    pendingRewardCallback = std::move(callBack);
    rewardAd->rewardVerifiedEvent.Remove(this, &TapAD::OnRewardVerified);
    rewardAd->rewardVerifiedEvent.Add(this, &TapAD::OnRewardVerified);
    if (rewardAd->Show()) {
        rewardShowing = true;
        engine::Debug::Log("激励视频展示已触发");
    } else {
        engine::Debug::Log("激励视频展示失败");
        pendingRewardCallback = nullptr;
        rewardShowing = false;
    }
}

void TapAD::OnRewardVerified(sdk::RewardVerifyArgs args) {
    engine::Debug::Log("激励视频奖励回调: {0}, code={1}, msg={2}", args.isVerified ? "验证通过" : "验证失败", args.code,
                       args.message);
    // At most one payout per showing: a repeated event, or one with no showing of ours, pays nothing.
    std::function<void()> reward = rewardShowing ? std::move(pendingRewardCallback) : nullptr;
    pendingRewardCallback = nullptr;
    rewardShowing = false;
    if (!args.isVerified) {
        engine::Debug::LogWarning("激励视频验证未通过，不发放奖励");
        return;
    }
    if (reward) reward();
}

void TapAD::ShowInterstitialAd() {
    // A second death or opening while one plays: reloading would pull it off the screen.
    if (interstitialShowing) {
        engine::Debug::Log("插屏广告正在展示，忽略新的请求");
        return;
    }
    if (!interstitialAd || !interstitialAd->IsValid()) {
        engine::Debug::Log("暂时没有插屏广告，正在加载...");
        LoadInterstitialAd();
        return;
    }
    if (interstitialAd->Show()) {
        interstitialShowing = true;
        engine::Debug::Log("插屏广告展示已触发");
    } else {
        engine::Debug::Log("插屏广告展示失败");
    }
}

// --- closing and releasing -----------------------------------------------------------------------

void TapAD::OnRewardAdClosed() {
    // A video closed before its verification can no longer pay out.
    rewardShowing = false;
    LoadRewardAd();
}

void TapAD::OnInterstitialAdClosed() {
    interstitialShowing = false;
    LoadInterstitialAd();
}

void TapAD::CleanupAd(std::shared_ptr<sdk::RewardVideoAd>& ad) {
    if (!ad) return;
    ad->closedEvent.Remove(this, &TapAD::OnRewardAdClosed);
    ad->rewardVerifiedEvent.Remove(this, &TapAD::OnRewardVerified);
    DestroyAd(*ad);
    ad.reset();
}

void TapAD::CleanupAd(std::shared_ptr<sdk::InterstitialAd>& ad) {
    if (!ad) return;
    ad->closedEvent.Remove(this, &TapAD::OnInterstitialAdClosed);
    DestroyAd(*ad);
    ad.reset();
}

void TapAD::DestroyAd(sdk::Advertisement& ad) {
    try {
        ad.Destroy();
    } catch (const std::exception& e) {
        engine::Debug::LogError("释放广告时异常: {0}", e.what());
    }
}

}  // namespace game
