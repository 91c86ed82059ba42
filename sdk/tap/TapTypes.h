#pragma once
// Plain data the store platform's SDK takes and gives: start-up options, accounts, errors, and the
// awaitable result of its asynchronous calls.

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace sdk {

/// The core options of initialisation. The client token is a secret of the game's account: the
/// SDK keeps it and never writes it anywhere.
struct TapSdkOptions {
    std::string clientId;
    std::string clientToken;
    int screenOrientation = 0;
    bool enableLog = false;
    std::string region;
    std::string preferredLanguage;
};

/// The compliance (minor-protection) module's option, passed in the list of further options.
struct TapComplianceOption {
    bool showSwitchAccount = false;
    bool useAgeRange = false;
};

/// A logged-in account.
struct TapAccount {
    std::string unionId;
    std::string openId;
    /// What the login screen calls it ("游客", "测试账号").
    std::string name;
};

/// A failure reported by the SDK.
struct TapError {
    int code = 0;
    std::string message;
    /// "message (code N)", the form the game writes into its log lines.
    std::string ToString() const { return message + " (code " + std::to_string(code) + ")"; }
};

/// The result of a login: the account, or the player's cancellation, or another error.
struct TapLoginResult {
    enum class Status { Success, Cancelled, Failed };
    Status status = Status::Failed;
    TapAccount account;
    TapError error;
};

/// The result of asking for the current account: an account, none, or an error.
struct TapAccountResult {
    bool failed = false;
    TapError error;
    std::optional<TapAccount> account;
};

/// An asynchronous call's result, filled in later on the main thread. Poll IsDone() (a routine
/// awaits it with engine::WaitUntil) and then read Result().
template <typename T>
class TapTask {
public:
    bool IsDone() const { return done_; }
    /// Valid once IsDone().
    const T& Result() const { return result_; }
    /// Called by the SDK, once.
    void Complete(T result) {
        if (done_) return;
        result_ = std::move(result);
        done_ = true;
    }

private:
    bool done_ = false;
    T result_{};
};

template <typename T>
using TapTaskPtr = std::shared_ptr<TapTask<T>>;

/// The SDK's initialisation-callback interface, implemented by the game: exactly one of the two
/// is called, once, when initialisation ends.
class ITapInitCallback {
public:
    virtual ~ITapInitCallback() = default;
    virtual void OnInitSuccess() = 0;
    virtual void OnInitFail(int errorCode, std::string errorMsg) = 0;
};

}  // namespace sdk
