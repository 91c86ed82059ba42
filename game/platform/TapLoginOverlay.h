#pragma once
// The store-platform stand-in's screens, drawn over the start scene: the login (account choice
// "游客" / "测试账号", 登录, 取消) and the short minor-protection check.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "sdk/tap/TapLoginDisplay.h"

namespace game {

/// Installs itself as the stand-in's display while enabled. Its buttons are the player's side of
/// the stand-in's login; a real SDK opens its own screens and this object stays idle.
class TapLoginOverlay : public engine::Behaviour, public sdk::TapLoginDisplay {
public:
    /// The login screen; inactive while none shows.
    engine::Ref<engine::GameObject> loginPanel;
    engine::Ref<engine::Button> guestBtn;
    engine::Ref<engine::Button> testAccountBtn;
    /// The highlight of the chosen account, one per account button.
    engine::Ref<engine::GameObject> guestSelected;
    engine::Ref<engine::GameObject> testAccountSelected;
    engine::Ref<engine::Button> loginBtn;
    engine::Ref<engine::Button> cancelBtn;
    /// "正在进行防沉迷认证…" while the check runs.
    engine::Ref<engine::GameObject> compliancePanel;

    void OnLoginOpened(const std::vector<std::string>& accounts, int selected) override;
    void OnAccountSelected(int selected) override;
    void OnLoginClosed() override;
    void OnComplianceChecking(bool checking) override;

    void GuestBtnEvent();
    void TestAccountBtnEvent();
    void LoginBtnEvent();
    void CancelBtnEvent();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<TapLoginOverlay>& f);
};

}  // namespace game
