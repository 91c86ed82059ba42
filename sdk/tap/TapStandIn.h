#pragma once
// The in-process store platform behind TapSdk: one per engine, attached on first use. It answers
// every call on a later frame as its settings say; its login screen and its compliance check are
// drawn by the game through a TapLoginDisplay.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TapLoginDisplay.h"
#include "TapSdk.h"
#include "TapStandInSettings.h"
#include "engine/core/EngineSystem.h"

namespace sdk {

class TapStandIn final : public TapSdk, public engine::EngineSystem {
public:
    TapStandIn();
    ~TapStandIn() override;
    /// The stand-in of the current engine, made on first use and owned by the engine.
    static TapStandIn& Current();
    /// True when the current engine has one (nothing is made).
    static bool Exists();

    /// What it does from now on (test and script hook). Starts as TapStandInSettings::Defaults().
    TapStandInSettings settings;

    /// The display the login screen and the check are drawn on; null draws nothing (headless tests).
    void SetDisplay(TapLoginDisplay* display);
    TapLoginDisplay* display() const { return display_; }

    // --- the player on the login screen --------------------------------------------------------
    /// The accounts the login screen offers, in order ("游客", "测试账号").
    const std::vector<TapAccount>& accounts() const { return accounts_; }
    bool loginOpen() const { return static_cast<bool>(loginTask_) && !loginAnswered_; }
    int selectedAccount() const { return selected_; }
    void SelectAccount(int index);
    /// 登录 and 取消; ignored while no login screen shows.
    void ConfirmLogin();
    void CancelLogin();

    // --- what tests read (counted since the last Init) --------------------------------------------
    bool initialized() const { return initialized_; }
    bool complianceCallbackRegistered() const { return static_cast<bool>(complianceCallback_); }
    int loginCalls() const { return loginCalls_; }
    int complianceStarts() const { return complianceStarts_; }
    const std::optional<TapAccount>& currentAccount() const { return current_; }
    /// The client id initialisation was given (the token is not readable back).
    const std::string& clientId() const { return clientId_; }

    // --- TapSdk ---------------------------------------------------------------------------------
    void Init(const TapSdkOptions& options, const std::vector<TapComplianceOption>& moduleOptions) override;
    void AddInitCallback(std::shared_ptr<ITapInitCallback> callback) override;
    void RegisterComplianceCallback(ComplianceCallback callback) override;
    TapTaskPtr<TapLoginResult> LoginWithScopes(const std::vector<std::string>& scopes) override;
    TapTaskPtr<TapAccountResult> GetCurrentAccount() override;
    void StartCompliance(const std::string& openId) override;
    void Logout() override;

    void BeforeLateUpdate() override;
    void OnEngineShutdown() override;

private:
    struct Pending {
        double due = 0;
        int64_t frame = 0;
        uint64_t order = 0;
        std::function<void()> action;
    };
    /// Runs `action` in the first frame after this one whose unscaled time reaches now + `delay`.
    void Later(double delay, std::function<void()> action);
    void Deliver();
    void AnswerLoginScreen();
    void CloseLogin();
    void FinishLogin(TapLoginResult result, double delay);
    void EndInit(std::optional<TapError> error);
    void DeliverCompliance(int code, int remaining);
    double Now() const;

    TapStandIn(const TapStandIn&) = delete;
    TapStandIn& operator=(const TapStandIn&) = delete;

    std::vector<Pending> queue_;
    uint64_t nextOrder_ = 0;
    std::vector<TapAccount> accounts_;
    std::vector<std::shared_ptr<ITapInitCallback>> initCallbacks_;
    /// How initialisation ended: unset while it runs (or never ran), else success or the error.
    bool initEnded_ = false;
    std::optional<TapError> initError_;
    bool initialized_ = false;
    std::string clientId_;
    /// Kept for the platform's requests; never logged, shown or handed out.
    std::string clientToken_;
    bool configValid_ = false;
    ComplianceCallback complianceCallback_;
    TapTaskPtr<TapLoginResult> loginTask_;
    bool loginAnswered_ = false;
    double loginShownAt_ = 0;
    int selected_ = 0;
    std::optional<TapAccount> current_;
    size_t nextCompliance_ = 0;
    int loginCalls_ = 0;
    int complianceStarts_ = 0;
    TapLoginDisplay* display_ = nullptr;
};

}  // namespace sdk
