#include "TapLoginOverlay.h"

#include "sdk/tap/TapStandIn.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void TapLoginOverlay::Describe(engine::Fields<TapLoginOverlay>& f) {
    Behaviour::Describe(f);
    f.Field("loginPanel", &TapLoginOverlay::loginPanel);
    f.Field("guestBtn", &TapLoginOverlay::guestBtn);
    f.Field("testAccountBtn", &TapLoginOverlay::testAccountBtn);
    f.Field("guestSelected", &TapLoginOverlay::guestSelected);
    f.Field("testAccountSelected", &TapLoginOverlay::testAccountSelected);
    f.Field("loginBtn", &TapLoginOverlay::loginBtn);
    f.Field("cancelBtn", &TapLoginOverlay::cancelBtn);
    f.Field("compliancePanel", &TapLoginOverlay::compliancePanel);
}

void TapLoginOverlay::OnEnable() {
    if (guestBtn) guestBtn->onClick.Add(this, &TapLoginOverlay::GuestBtnEvent);
    if (testAccountBtn) testAccountBtn->onClick.Add(this, &TapLoginOverlay::TestAccountBtnEvent);
    if (loginBtn) loginBtn->onClick.Add(this, &TapLoginOverlay::LoginBtnEvent);
    if (cancelBtn) cancelBtn->onClick.Add(this, &TapLoginOverlay::CancelBtnEvent);
    sdk::TapStandIn::Current().SetDisplay(this);
}

void TapLoginOverlay::OnDisable() {
    if (guestBtn) guestBtn->onClick.Remove(this, &TapLoginOverlay::GuestBtnEvent);
    if (testAccountBtn) testAccountBtn->onClick.Remove(this, &TapLoginOverlay::TestAccountBtnEvent);
    if (loginBtn) loginBtn->onClick.Remove(this, &TapLoginOverlay::LoginBtnEvent);
    if (cancelBtn) cancelBtn->onClick.Remove(this, &TapLoginOverlay::CancelBtnEvent);
    if (sdk::TapStandIn::Exists() && sdk::TapStandIn::Current().display() == this)
        sdk::TapStandIn::Current().SetDisplay(nullptr);
}

void TapLoginOverlay::OnLoginOpened(const std::vector<std::string>& /*accounts*/, int selected) {
    SetActive(loginPanel, true);
    OnAccountSelected(selected);
}

void TapLoginOverlay::OnAccountSelected(int selected) {
    SetActive(guestSelected, selected == 0);
    SetActive(testAccountSelected, selected == 1);
}

void TapLoginOverlay::OnLoginClosed() { SetActive(loginPanel, false); }

void TapLoginOverlay::OnComplianceChecking(bool checking) { SetActive(compliancePanel, checking); }

void TapLoginOverlay::GuestBtnEvent() { sdk::TapStandIn::Current().SelectAccount(0); }
void TapLoginOverlay::TestAccountBtnEvent() { sdk::TapStandIn::Current().SelectAccount(1); }
void TapLoginOverlay::LoginBtnEvent() { sdk::TapStandIn::Current().ConfirmLogin(); }
void TapLoginOverlay::CancelBtnEvent() { sdk::TapStandIn::Current().CancelLogin(); }

}  // namespace game
