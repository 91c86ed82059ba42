#include "AdStandIn.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace sdk {

namespace {

// Tells advertisements of one engine's stand-in from those of an earlier one (tests run many).
uint64_t g_nextSerial = 1;

// The key itself never leaves this check: errors name what is wrong, not the value.
bool KeyLooksValid(const std::string& key) {
    return key.size() == 64 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

AdError LoadError(const AdStandInSettings& s, const AdRequest& request, bool initialized) {
    if (!initialized) return {"40001", "SDK 未初始化"};
    if (request.spaceId <= 0) return {"40018", "广告位 ID 无效"};
    if (s.loadResult == AdLoadResult::NoFill) return {"20001", "没有匹配的广告"};
    if (s.loadResult == AdLoadResult::NoNetwork) return {"-8", "网络不可用"};
    return {};
}

}  // namespace

// Like a real SDK it needs no set-up call: the engine owns the one made on first use.
AdStandIn& AdStandIn::Current() {
    engine::Engine& engine = engine::Engine::Current();
    if (AdStandIn* existing = engine.Get<AdStandIn>()) return *existing;
    return engine.Add<AdStandIn>();
}

bool AdStandIn::Exists() { return engine::Engine::Exists() && engine::Engine::Current().Get<AdStandIn>() != nullptr; }

// Room for what a game keeps queued and loaded; two of each kind are made up front (the one shown
// and the next one loading).
constexpr size_t kQueueRoom = 16;
constexpr size_t kMadeRoom = 8;
constexpr int kMadeUpFront = 2;

AdStandIn::AdStandIn() : settings(AdStandInSettings::Defaults()), serial_(g_nextSerial++) {
    queue_.reserve(kQueueRoom);
    made_.reserve(kMadeRoom);
    for (int i = 0; i < kMadeUpFront; ++i) {
        for (AdKind kind : {AdKind::RewardVideo, AdKind::Interstitial}) {
            std::shared_ptr<Advertisement> ad = MakeAd(kind, 0, 0);
            ad->state_ = Advertisement::State::Destroyed;
        }
    }
}

std::shared_ptr<Advertisement> AdStandIn::MakeAd(AdKind kind, int64_t spaceId, double expiresAt) {
    for (const std::shared_ptr<Advertisement>& ad : made_) {
        if (ad->kind_ != kind || ad.use_count() != 1) continue;
        ad->spaceId_ = spaceId;
        ad->standInSerial_ = serial_;
        ad->expiresAt_ = expiresAt;
        ad->state_ = Advertisement::State::Loaded;
        ad->closedEvent.RemoveAll();
        if (kind == AdKind::RewardVideo) static_cast<RewardVideoAd&>(*ad).rewardVerifiedEvent.RemoveAll();
        return ad;
    }
    std::shared_ptr<Advertisement> ad;
    // The game subscribes to a fresh advertisement's events as it shows it.
    constexpr size_t kSubscribersRoom = 4;
    if (kind == AdKind::RewardVideo) {
        auto video = std::make_shared<RewardVideoAd>(spaceId, serial_, expiresAt);
        video->rewardVerifiedEvent.Reserve(kSubscribersRoom);
        ad = std::move(video);
    } else {
        ad = std::make_shared<InterstitialAd>(spaceId, serial_, expiresAt);
    }
    ad->closedEvent.Reserve(kSubscribersRoom);
    made_.push_back(ad);
    return ad;
}

AdStandIn::~AdStandIn() = default;

void AdStandIn::OnEngineShutdown() {
    // Scaled time is process-wide: a run that ends mid-advertisement must not leave it frozen.
    if (showing_) engine::Time::SetTimeScale(savedTimeScale_);
    showing_.reset();
    display_ = nullptr;
    queue_.clear();
}

double AdStandIn::Now() const { return engine::Time::unscaledTimeAsDouble(); }

void AdStandIn::Later(double delay, std::function<void()> action) {
    At(Now() + std::max(0.0, delay), std::move(action));
}

void AdStandIn::At(double due, std::function<void()> action) {
    Pending item;
    item.action = std::move(action);
    At(due, std::move(item));
}

void AdStandIn::At(double due, Pending&& item) {
    item.due = std::max(due, Now());
    item.frame = engine::Time::frameCount();
    item.order = nextOrder_++;
    queue_.push_back(std::move(item));
}

void AdStandIn::Run(Pending& item) {
    switch (item.job) {
        case Job::Action:
            if (item.action) item.action();
            return;
        case Job::Loaded: {
            if (!item.error.code.empty()) {
                if (item.onFailed) item.onFailed(std::move(item.error));
                return;
            }
            std::shared_ptr<Advertisement> ad = MakeAd(item.kind, item.request.spaceId, Now() + settings.expirySeconds);
            if (item.onRewardLoaded)
                item.onRewardLoaded(std::static_pointer_cast<RewardVideoAd>(std::move(ad)));
            else if (item.onInterstitialLoaded)
                item.onInterstitialLoaded(std::static_pointer_cast<InterstitialAd>(std::move(ad)));
            else if (item.onLoaded)
                item.onLoaded(std::move(ad));
            return;
        }
        case Job::Closed:
            if (item.ad->state_ != Advertisement::State::Destroyed) item.ad->closedEvent.Invoke();
            return;
        case Job::Verified:
            if (item.ad->state() != Advertisement::State::Destroyed)
                static_cast<RewardVideoAd&>(*item.ad).rewardVerifiedEvent.Invoke(item.args);
            return;
    }
}

// --- initialisation and loads ------------------------------------------------------------------

void AdStandIn::Init(const AdConfig& config, std::function<void(std::string)> onSuccess,
                     std::function<void(AdError)> onFailure) {
    AdError error;
    if (config.mediaId <= 0)
        error = {"10001", "媒体 ID 无效"};
    else if (!KeyLooksValid(config.mediaKey))
        error = {"10002", "媒体密钥格式无效"};
    else if (!initialized_ && !settings.initSucceeds)
        error = {"10003", "初始化服务暂不可用"};
    Later(settings.initSeconds, [this, error, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        if (!error.code.empty() && !initialized_) {
            if (onFailure) onFailure(error);
            return;
        }
        initialized_ = true;  // before the action, as callers read the flag inside it
        if (onSuccess) onSuccess("ok");
    });
}

void AdStandIn::Load(AdKind kind, const AdRequest& request,
                     std::function<void(std::shared_ptr<Advertisement>)> onLoaded,
                     std::function<void(AdError)> onFailed) {
    Pending item;
    item.kind = kind;
    item.request = request;
    item.onLoaded = std::move(onLoaded);
    item.onFailed = std::move(onFailed);
    QueueLoad(std::move(item));
}

void AdStandIn::LoadRewardVideo(const AdRequest& request,
                                std::function<void(std::shared_ptr<RewardVideoAd>)> onLoaded,
                                std::function<void(AdError)> onFailed) {
    Pending item;
    item.kind = AdKind::RewardVideo;
    item.request = request;
    item.onRewardLoaded = std::move(onLoaded);
    item.onFailed = std::move(onFailed);
    QueueLoad(std::move(item));
}

void AdStandIn::LoadInterstitial(const AdRequest& request,
                                 std::function<void(std::shared_ptr<InterstitialAd>)> onLoaded,
                                 std::function<void(AdError)> onFailed) {
    Pending item;
    item.kind = AdKind::Interstitial;
    item.request = request;
    item.onInterstitialLoaded = std::move(onLoaded);
    item.onFailed = std::move(onFailed);
    QueueLoad(std::move(item));
}

void AdStandIn::QueueLoad(Pending&& item) {
    item.job = Job::Loaded;
    item.error = LoadError(settings, item.request, initialized_);
    At(Now() + std::max(0.0, static_cast<double>(settings.loadSeconds)), std::move(item));
}

// --- one advertisement ---------------------------------------------------------------------------

bool AdStandIn::IsValid(const Advertisement& ad) const {
    return ad.state_ == Advertisement::State::Loaded && Now() < ad.expiresAt_;
}

bool AdStandIn::Show(Advertisement& ad) {
    if (!IsValid(ad) || showing_ || settings.showFails) return false;
    ad.state_ = Advertisement::State::Showing;
    showing_ = ad.shared_from_this();
    elapsed_ = 0;
    watchedToEnd_ = false;
    verificationDue_ = -1;
    // The advertisement's screen takes over as a real one's activity does: the game stands still.
    savedTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    const bool reward = ad.kind() == AdKind::RewardVideo;
    if (display_) display_->OnAdOpened(ad.kind(), reward ? settings.rewardSeconds : settings.interstitialSeconds);
    return true;
}

bool AdStandIn::closable() const {
    if (!showing_) return false;
    const bool reward = showing_->kind() == AdKind::RewardVideo;
    return elapsed_ >= (reward ? settings.rewardClosableAfter : settings.interstitialClosableAfter);
}

bool AdStandIn::RequestClose() {
    if (!closable()) return false;
    FinishShowing();
    return true;
}

void AdStandIn::FinishShowing() {
    std::shared_ptr<Advertisement> ad = std::move(showing_);
    showing_.reset();
    ad->state_ = Advertisement::State::Closed;
    engine::Time::SetTimeScale(savedTimeScale_);
    if (display_) display_->OnAdClosed();
    // A verification still on its way arrives first; the closed event follows it.
    const double due = verificationDue_;
    verificationDue_ = -1;
    Pending item;
    item.job = Job::Closed;
    item.ad = std::move(ad);
    At(due, std::move(item));
}

void AdStandIn::Destroy(Advertisement& ad) {
    if (settings.destroyThrows) throw std::runtime_error("广告对象已被系统回收");
    if (showing_.get() == &ad) {
        showing_.reset();
        engine::Time::SetTimeScale(savedTimeScale_);
        if (display_) display_->OnAdClosed();
    }
    ad.state_ = Advertisement::State::Destroyed;
}

// --- per frame ---------------------------------------------------------------------------------

void AdStandIn::BeforeLateUpdate() {
    Advance();
    Deliver();
}

void AdStandIn::Advance() {
    if (!showing_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    const bool reward = showing_->kind() == AdKind::RewardVideo;
    const float duration = reward ? settings.rewardSeconds : settings.interstitialSeconds;
    if (!watchedToEnd_ && elapsed_ >= duration) {
        watchedToEnd_ = true;
        if (reward && settings.verify != AdVerifyOutcome::Never) {
            const bool verified = settings.verify == AdVerifyOutcome::Verified;
            RewardVerifyArgs args{verified, verified ? 1 : 0, verified ? "奖励" : "", verified ? 0 : 5001,
                                  verified ? "" : "奖励校验未通过"};
            verificationDue_ = Now() + settings.verifySeconds;
            Pending item;
            item.job = Job::Verified;
            item.ad = showing_;
            item.args = std::move(args);
            At(verificationDue_, std::move(item));
        }
    }
    if (display_)
        display_->OnAdProgress(static_cast<float>(std::min<double>(elapsed_, duration)), duration, closable());
}

void AdStandIn::Deliver() {
    const double now = Now();
    const int64_t frame = engine::Time::frameCount();
    // Due items in (time, order); anything queued this frame waits for a later one. An action may
    // queue more, so the list is re-read after every call.
    for (;;) {
        auto best = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->frame >= frame || it->due > now) continue;
            if (best == queue_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == queue_.end()) return;
        Pending item = std::move(*best);
        queue_.erase(best);
        Run(item);
    }
}

}  // namespace sdk
