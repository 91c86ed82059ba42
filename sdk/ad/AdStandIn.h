#pragma once
// The in-process advertising network behind AdSdk: one per engine, attached on first use.
// It queues every SDK callback for a later frame, plays the shown advertisement in real (unscaled)
// time with scaled time paused, and answers as its settings say.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdDisplay.h"
#include "AdStandInSettings.h"
#include "AdTypes.h"
#include "Advertisement.h"
#include "engine/core/EngineSystem.h"

namespace sdk {

class AdStandIn final : public engine::EngineSystem {
public:
    AdStandIn();
    ~AdStandIn() override;
    /// The stand-in of the current engine, made on first use and owned by the engine.
    static AdStandIn& Current();
    /// True when the current engine has one (nothing is made).
    static bool Exists();

    /// What it does from now on (test and script hook). Starts as AdStandInSettings::Defaults().
    AdStandInSettings settings;

    /// The display the advertisements are drawn on; null draws nothing (headless tests).
    void SetDisplay(AdDisplay* display) { display_ = display; }
    AdDisplay* display() const { return display_; }

    /// The advertisement showing now, or null.
    Advertisement* showing() const { return showing_.get(); }
    /// Seconds the showing advertisement has played (unscaled).
    float showingElapsed() const { return static_cast<float>(elapsed_); }
    /// True once the showing advertisement may be closed.
    bool closable() const;
    /// The player's close (the overlay's close button); ignored before the advertisement is closable.
    /// Returns whether it closed.
    bool RequestClose();
    /// Callbacks queued for later frames.
    size_t pendingCallbacks() const { return queue_.size(); }

    // --- used by AdSdk, AdNative and Advertisement -----------------------------------------------
    bool initialized() const { return initialized_; }
    void Init(const AdConfig& config, std::function<void(std::string)> onSuccess,
              std::function<void(AdError)> onFailure);
    void Load(AdKind kind, const AdRequest& request, std::function<void(std::shared_ptr<Advertisement>)> onLoaded,
              std::function<void(AdError)> onFailed);
    /// The same with the action typed for the kind (AdNative's loads: no wrapper to make).
    void LoadRewardVideo(const AdRequest& request, std::function<void(std::shared_ptr<RewardVideoAd>)> onLoaded,
                         std::function<void(AdError)> onFailed);
    void LoadInterstitial(const AdRequest& request, std::function<void(std::shared_ptr<InterstitialAd>)> onLoaded,
                          std::function<void(AdError)> onFailed);
    bool IsValid(const Advertisement& ad) const;
    bool Show(Advertisement& ad);
    void Destroy(Advertisement& ad);
    bool Owns(const Advertisement& ad) const { return ad.standInSerial_ == serial_; }

    void BeforeLateUpdate() override;
    void OnEngineShutdown() override;

private:
    /// What a queued item does. The frequent ones (a load's answer, a close, a verification) are
    /// fields of the item rather than a lambda, so queueing them allocates nothing.
    enum class Job { Action, Loaded, Closed, Verified };
    struct Pending {
        double due = 0;
        int64_t frame = 0;
        uint64_t order = 0;
        Job job = Job::Action;
        std::function<void()> action;
        // Loaded
        AdKind kind = AdKind::Interstitial;
        AdRequest request;
        AdError error;
        std::function<void(std::shared_ptr<Advertisement>)> onLoaded;
        std::function<void(std::shared_ptr<RewardVideoAd>)> onRewardLoaded;
        std::function<void(std::shared_ptr<InterstitialAd>)> onInterstitialLoaded;
        std::function<void(AdError)> onFailed;
        // Closed, Verified
        std::shared_ptr<Advertisement> ad;
        RewardVerifyArgs args;
    };
    /// Runs `action` in the first frame after this one whose unscaled time reaches now + `delay`.
    void Later(double delay, std::function<void()> action);
    /// The same at an absolute unscaled time (not before now).
    void At(double due, std::function<void()> action);
    void At(double due, Pending&& item);
    void Run(Pending& item);
    void QueueLoad(Pending&& item);
    /// An advertisement of `kind` for a load: one made before that nobody holds any more, reset,
    /// or a new one. A game loads the same two kinds over and over, so after the first few loads
    /// none makes a new object.
    std::shared_ptr<Advertisement> MakeAd(AdKind kind, int64_t spaceId, double expiresAt);
    void Deliver();
    void Advance();
    void FinishShowing();
    double Now() const;

    AdStandIn(const AdStandIn&) = delete;
    AdStandIn& operator=(const AdStandIn&) = delete;

    uint64_t serial_;
    std::vector<Pending> queue_;
    /// Every advertisement made, for reuse once only this list holds it.
    std::vector<std::shared_ptr<Advertisement>> made_;
    uint64_t nextOrder_ = 0;
    bool initialized_ = false;
    bool initInFlight_ = false;
    AdDisplay* display_ = nullptr;
    std::shared_ptr<Advertisement> showing_;
    double elapsed_ = 0;
    bool watchedToEnd_ = false;
    /// When the showing video's verification is due (or -1): its closed event comes after it.
    double verificationDue_ = -1;
    float savedTimeScale_ = 1;
};

}  // namespace sdk
