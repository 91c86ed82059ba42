#include "CharacterDiePanel.h"

#include <fmt/format.h>

#include <iterator>
#include <string_view>

#include "TipsModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/platform/TapAD.h"
#include "game/service/GameManager.h"

namespace game {

namespace {

void SetVisible(const engine::Ref<engine::Button>& button, bool visible) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(visible);
}

// The panel is filled every frame the character lies dead: labels take views, never new strings.
void SetLabel(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

bool CharacterIsDead() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->IsPlayerDead();
}

}  // namespace

void CharacterDiePanel::Describe(engine::Fields<CharacterDiePanel>& f) {
    Panel::Describe(f);
    f.Field("backHomeBtn", &CharacterDiePanel::backHomeBtn);
    f.Field("reviveBtn", &CharacterDiePanel::reviveBtn);
    f.Field("adReviveBtn", &CharacterDiePanel::adReviveBtn);
    f.Field("backMainWorldBtn", &CharacterDiePanel::backMainWorldBtn);
    f.Field("couponNumTxt", &CharacterDiePanel::couponNumTxt);
    f.Field("infoTxt", &CharacterDiePanel::infoTxt);
}

void CharacterDiePanel::OnEnable() {
    if (engine::Button* b = backHomeBtn.get()) b->onClick.Add(this, &CharacterDiePanel::BackHomeBtnEvent);
    if (engine::Button* b = reviveBtn.get()) b->onClick.Add(this, &CharacterDiePanel::RevertiveBtnEvent);
    if (engine::Button* b = adReviveBtn.get()) b->onClick.Add(this, &CharacterDiePanel::AdReviveBtnEvent);
    if (engine::Button* b = backMainWorldBtn.get()) b->onClick.Add(this, &CharacterDiePanel::BackMainWorldBtnEvent);
}

void CharacterDiePanel::OnDisable() {
    if (engine::Button* b = backHomeBtn.get()) b->onClick.Remove(this, &CharacterDiePanel::BackHomeBtnEvent);
    if (engine::Button* b = reviveBtn.get()) b->onClick.Remove(this, &CharacterDiePanel::RevertiveBtnEvent);
    if (engine::Button* b = adReviveBtn.get()) b->onClick.Remove(this, &CharacterDiePanel::AdReviveBtnEvent);
    if (engine::Button* b = backMainWorldBtn.get()) b->onClick.Remove(this, &CharacterDiePanel::BackMainWorldBtnEvent);
    Panel::OnDisable();
}

void CharacterDiePanel::Prepare() {
    // The longest info line is 36 bytes; the coupon count a few.
    constexpr size_t kLabelBytes = 64;
    if (engine::Text* t = couponNumTxt.get()) t->ReserveText(kLabelBytes);
    if (engine::Text* t = infoTxt.get()) t->ReserveText(kLabelBytes);
}

void CharacterDiePanel::Init(WorldType worldType) {
    const GameManager* gm = GameManager::Instance();
    const int coupons = gm ? gm->GetReviveCouponNum() : 0;
    const int onlineSeconds = gm ? gm->GetGameOnlineTime() : 0;
    const bool mainWorld = worldType == WorldType::主世界;
    const bool adMode = coupons <= 0 && onlineSeconds > adReviveOnlineSeconds;
    SetVisible(backHomeBtn, mainWorld);
    SetVisible(backMainWorldBtn, !mainWorld);
    SetVisible(reviveBtn, mainWorld && !adMode);
    SetVisible(adReviveBtn, mainWorld && adMode);
    fmt::basic_memory_buffer<char, 32> couponText;
    fmt::format_to(std::back_inserter(couponText), "x{0}", coupons);
    SetLabel(couponNumTxt, std::string_view(couponText.data(), couponText.size()));
    if (!mainWorld)
        SetLabel(infoTxt, "挑战世界无法复活");
    else if (adMode)
        SetLabel(infoTxt, "观看广告即可在检查点复活");
    else
        SetLabel(infoTxt, "使用复活券在检查点复活");
}

void CharacterDiePanel::BackHomeBtnEvent() {
    if (GameManager* gm = GameManager::Instance()) gm->ReStartCharacter();
    Hide();
}

void CharacterDiePanel::RevertiveBtnEvent() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The coupon goes only for a revival that will happen: with no revive point at all it stays.
    if (gm->GetReviveCouponNum() >= 1 && !gm->CanReviveCharacter()) {
        engine::Debug::LogError("无法复活：没有检查点复活点，也没有起点传送点");
        return;
    }
    if (!gm->UseReviveCoupon(1)) {
        if (TipsModel* tips = TipsModel::Instance()) tips->ShowPropNoEnougthPanel(2);
        return;
    }
    Revive();
}

void CharacterDiePanel::AdReviveBtnEvent() {
    TapAD* ads = TapAD::Instance();
    if (!ads) {
        engine::Debug::LogWarning("广告服务不存在，无法观看广告复活");
        return;
    }
    engine::Ref<CharacterDiePanel> self(this);
    ads->ShowRewardAd([self] {
        if (CharacterDiePanel* p = self.get()) p->Revive();
    });
}

void CharacterDiePanel::BackMainWorldBtnEvent() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->TransportMainWorld();
        gm->ReStartCharacter();
    }
    Hide();
}

void CharacterDiePanel::Revive() {
    if (!CharacterIsDead()) {
        engine::Debug::LogWarning("角色已不在死亡状态，复活奖励不再生效");
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->ReviveCharacter()) return;  // the panel stays for another choice
    Hide();
}

}  // namespace game
