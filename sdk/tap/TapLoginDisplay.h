#pragma once
// Where the stand-in shows its login screen and its compliance check: the game draws them (a real
// SDK opens its own screens instead, so nothing of this reaches the game's side of the interface).

#include <string>
#include <vector>

namespace sdk {

/// Installed by whatever draws the screens; its buttons call TapStandIn::SelectAccount,
/// ConfirmLogin and CancelLogin. Called on the main thread.
class TapLoginDisplay {
public:
    virtual ~TapLoginDisplay() = default;
    /// The login screen opens with these accounts to choose from, `selected` chosen.
    virtual void OnLoginOpened(const std::vector<std::string>& accounts, int selected) = 0;
    /// The chosen account changed while the screen shows.
    virtual void OnAccountSelected(int selected) = 0;
    /// The login screen is gone (confirmed, cancelled or failed).
    virtual void OnLoginClosed() = 0;
    /// The compliance check starts (true) or has answered (false).
    virtual void OnComplianceChecking(bool checking) = 0;
};

}  // namespace sdk
