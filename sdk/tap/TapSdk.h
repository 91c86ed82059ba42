#pragma once
// The store platform's SDK as the game calls it (core, login and compliance modules). The game
// talks only to this interface; the in-process stand-in answers unless a real SDK is installed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TapTypes.h"

namespace sdk {

/// Every answer arrives later, on the main thread.
class TapSdk {
public:
    using ComplianceCallback = std::function<void(int code, std::string msg)>;

    virtual ~TapSdk() = default;

    /// The SDK in use: the installed one, else the current engine's stand-in (made on first use).
    static TapSdk& Current();
    /// Puts a real SDK (or a test double) in place of the stand-in; null goes back to it. Not owned.
    static void Install(TapSdk* sdk);

    /// Starts initialisation; its end is reported to the added init callbacks.
    virtual void Init(const TapSdkOptions& options, const std::vector<TapComplianceOption>& moduleOptions) = 0;
    /// Kept (shared) until initialisation has ended; exactly one of its methods is called then.
    virtual void AddInitCallback(std::shared_ptr<ITapInitCallback> callback) = 0;
    /// Every compliance result goes to `callback`; an empty one unregisters. May throw when the
    /// compliance module cannot take it.
    virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
    /// Shows the platform's login and asks for `scopes`.
    virtual TapTaskPtr<TapLoginResult> LoginWithScopes(const std::vector<std::string>& scopes) = 0;
    virtual TapTaskPtr<TapAccountResult> GetCurrentAccount() = 0;
    /// Runs the minor-protection check for the account; the result goes to the compliance callback.
    virtual void StartCompliance(const std::string& openId) = 0;
    virtual void Logout() = 0;
};

}  // namespace sdk
