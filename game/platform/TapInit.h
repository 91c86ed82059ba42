#pragma once
// The start scene's one piece of logic: initialises the store platform, logs the player in, runs
// the minor-protection check and loads the game scene once the check lets the player in.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/tap/TapTypes.h"

namespace game {

/// A component of the start scene. Loading the game scene (build index 1) ends it; its compliance
/// handler is unregistered on the way, so later results are no longer the game's business.
class TapInit : public engine::Behaviour {
public:
    /// The SDK's initialisation callback, implemented by the game: both methods call `_callback`.
    class TapInitCallback : public sdk::ITapInitCallback {
    public:
        explicit TapInitCallback(std::function<void(int, std::string)> callback) : _callback(std::move(callback)) {}
        std::function<void(int code, std::string message)> _callback;
        void OnInitSuccess() override;
        void OnInitFail(int errorCode, std::string errorMsg) override;
    };

    bool _sdkInited = false;
    bool _callbackRegistered = false;
    /// What a compliance pass does; set by the last successful login.
    std::function<void()> enterGameCallBack;

    /// Shown when the player would otherwise be stuck here (cancelled or failed login, a network
    /// error of the check, a log-out): starts the login again. Scene-set.
    engine::Ref<engine::Button> retryBtn;
    /// One line of what is going on, for the player. Scene-set.
    engine::Ref<engine::Text> statusTxt;

    /// A new action bound to this object's compliance handler.
    std::function<void(int, std::string)> complianceCallBack();

    /// Logs in with "basic_info" and, on success, starts the compliance check.
    engine::Routine LoginAsync(std::function<void()> loginScuuessCallBack);
    /// Starts the compliance check for the current account.
    engine::Routine ComplianceAsync();
    /// Registers the compliance handler with the SDK, once.
    void EnsureComplianceCallbackRegistered();
    /// The start routine: up to 10 s for the SDK, then the login.
    engine::Routine WaitForSDKInitAndLogin();
    /// 重试: the login again, with the action that enters the game.
    void RetryBtnEvent();

    /// Builds the SDK options and initialises it.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<TapInit>& f);

private:
    void OnInitFinished(int code, const std::string& message);
    void OnComplianceResult(int code, const std::string& msg);
    /// "转场登录" and the game scene: what the start routine's login enters with.
    void EnterGame();
    /// Loads the game scene, at most once however often the platform answers.
    void LoadGameScene();
    void ShowStatus(const char* text);
    void OfferRetry(const char* status);

    bool gameSceneRequested = false;
    std::shared_ptr<TapInitCallback> initCallback;
};

}  // namespace game
