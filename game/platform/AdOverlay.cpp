#include "AdOverlay.h"

#include <cmath>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "TapAD.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "sdk/ad/AdStandIn.h"

namespace game {

void AdOverlay::Describe(engine::Fields<AdOverlay>& f) {
    Behaviour::Describe(f);
    f.Field("tapAD", &AdOverlay::tapAD);
    f.Field("adPanel", &AdOverlay::adPanel);
    f.Field("countdownTxt", &AdOverlay::countdownTxt);
    f.Field("hintTxt", &AdOverlay::hintTxt);
    f.Field("adCloseBtn", &AdOverlay::adCloseBtn);
    f.Field("rewardContent", &AdOverlay::rewardContent);
    f.Field("interstitialContent", &AdOverlay::interstitialContent);
}

namespace {
// The countdown and the hints are the longest texts the overlay shows: room for them is made once.
constexpr size_t kLabelBytes = 64;

// Formats into a buffer on the stack: a running advertisement updates its labels every frame.
template <typename... Args>
void SetLabel(engine::Text* label, fmt::format_string<Args...> format, Args&&... args) {
    if (!label) return;
    fmt::basic_memory_buffer<char, kLabelBytes> text;
    fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
    label->SetText(std::string_view(text.data(), text.size()));
}
}  // namespace

void AdOverlay::Awake() {
    if (engine::Text* t = countdownTxt.get()) t->ReserveText(kLabelBytes);
    if (engine::Text* t = hintTxt.get()) t->ReserveText(kLabelBytes);
}

void AdOverlay::OnEnable() {
    if (engine::Button* b = adCloseBtn.get()) b->onClick.Add(this, &AdOverlay::AdCloseBtnEvent);
    // A duplicate TapAD (the next scene's copy) goes at the end of the frame; its overlay stays out.
    if (tapAD && TapAD::Instance() == tapAD.get()) sdk::AdStandIn::Current().SetDisplay(this);
}

void AdOverlay::OnDisable() {
    if (engine::Button* b = adCloseBtn.get()) b->onClick.Remove(this, &AdOverlay::AdCloseBtnEvent);
    if (sdk::AdStandIn::Exists() && sdk::AdStandIn::Current().display() == this) {
        sdk::AdStandIn::Current().SetDisplay(nullptr);
    }
    if (open) OnAdClosed();
}

void AdOverlay::SetDesktopInput(bool on) {
    engine::VirtualControlsSystem* controls = engine::VirtualControlsSystem::Current();
    if (!controls) return;
    if (!on) {
        desktopWasOn = controls->desktopEnabled;
        controls->desktopEnabled = false;
    } else {
        controls->desktopEnabled = desktopWasOn;
    }
}

float AdOverlay::ClosableAfter() const {
    if (!sdk::AdStandIn::Exists()) return 0;
    const sdk::AdStandInSettings& s = sdk::AdStandIn::Current().settings;
    return kind == sdk::AdKind::RewardVideo ? s.rewardClosableAfter : s.interstitialClosableAfter;
}

void AdOverlay::OnAdOpened(sdk::AdKind adKind, float durationSeconds) {
    kind = adKind;
    open = true;
    if (engine::GameObject* go = rewardContent.get()) go->SetActive(kind == sdk::AdKind::RewardVideo);
    if (engine::GameObject* go = interstitialContent.get()) go->SetActive(kind == sdk::AdKind::Interstitial);
    if (engine::Button* b = adCloseBtn.get()) b->gameObject()->SetActive(false);
    if (engine::GameObject* go = adPanel.get()) go->SetActive(true);
    SetDesktopInput(false);
    OnAdProgress(0, durationSeconds, false);
}

void AdOverlay::OnAdProgress(float elapsedSeconds, float durationSeconds, bool closable) {
    const int remaining = static_cast<int>(std::ceil(std::max(0.0f, durationSeconds - elapsedSeconds)));
    SetLabel(countdownTxt.get(), "{0}秒", remaining);
    if (engine::Button* b = adCloseBtn.get(); b && b->gameObject()->activeSelf() != closable)
        b->gameObject()->SetActive(closable);
    engine::Text* hint = hintTxt.get();
    if (!hint) return;
    if (kind == sdk::AdKind::RewardVideo && remaining > 0)
        SetLabel(hint, "再看{0}秒可获得奖励", remaining);
    else if (kind == sdk::AdKind::RewardVideo)
        hint->SetText("奖励已达成，可关闭广告");
    else if (closable)
        hint->SetText("可关闭广告");
    else
        SetLabel(hint, "{0}秒后可关闭", static_cast<int>(std::ceil(ClosableAfter() - elapsedSeconds)));
}

void AdOverlay::OnAdClosed() {
    if (!open) return;
    open = false;
    if (engine::GameObject* go = adPanel.get()) go->SetActive(false);
    SetDesktopInput(true);
}

void AdOverlay::AdCloseBtnEvent() {
    if (sdk::AdStandIn::Exists()) sdk::AdStandIn::Current().RequestClose();
}

}  // namespace game
