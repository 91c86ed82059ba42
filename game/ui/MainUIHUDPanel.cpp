// Sections: fields · number texts · stamina · coin hint · prop badges · level-progress bar ·
// tuning panel · listeners.

#include "MainUIHUDPanel.h"

#include <cmath>

#include "CompactNumberText.h"
#include "GameStateReader.h"
#include "UiTemplate.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiImage.h"
#include "game/service/GameManager.h"

namespace game {

namespace {
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}
}  // namespace

// --- fields -------------------------------------------------------------------------------

void MainUIHUDPanel::Describe(engine::Fields<MainUIHUDPanel>& f) {
    Panel::Describe(f);
    f.Field("characterSpeedTxt", &MainUIHUDPanel::characterSpeedTxt);
    f.Field("characterJumpTxt", &MainUIHUDPanel::characterJumpTxt);
    f.Field("coinTxt", &MainUIHUDPanel::coinTxt);
    f.Field("reviveCouponTxt", &MainUIHUDPanel::reviveCouponTxt);
    f.Field("lotteryTicketTxt", &MainUIHUDPanel::lotteryTicketTxt);
    f.Field("addTipTxt", &MainUIHUDPanel::addTipTxt);
    f.Field("addTipTxtShowTime", &MainUIHUDPanel::addTipTxtShowTime);
    f.Field("energyPropObj", &MainUIHUDPanel::energyPropObj);
    f.Field("energyPropTimeTxt", &MainUIHUDPanel::energyPropTimeTxt);
    f.Field("speedAddPropObj", &MainUIHUDPanel::speedAddPropObj);
    f.Field("speedAddTimeTxt", &MainUIHUDPanel::speedAddTimeTxt);
    f.Field("energySlider", &MainUIHUDPanel::energySlider);
    f.Field("maxEnergyTxt", &MainUIHUDPanel::maxEnergyTxt);
    f.Field("levelImgPrefab", &MainUIHUDPanel::levelImgPrefab);
    f.Field("npcAvatorPrefab", &MainUIHUDPanel::npcAvatorPrefab);
    f.Field("playerAvator", &MainUIHUDPanel::playerAvator);
    f.Field("progressHandPoint", &MainUIHUDPanel::progressHandPoint);
    f.Field("levelProgressHandPoint", &MainUIHUDPanel::levelProgressHandPoint);
    f.Field("fixSpeedPanel", &MainUIHUDPanel::fixSpeedPanel);
    f.Field("fixSpeedSlider", &MainUIHUDPanel::fixSpeedSlider);
    f.Field("fixSpeedOkBtn", &MainUIHUDPanel::fixSpeedOkBtn);
    f.Field("fixSettingBtn", &MainUIHUDPanel::fixSettingBtn);
}

// --- number texts -------------------------------------------------------------------------

void MainUIHUDPanel::UpdateCharacterSpeedTxt(float val) {
    if (std::fabs(val - lastSpeed) < 0.1f) return;
    lastSpeed = val;
    SetLabel(characterSpeedTxt, CompactNumberText::Speed(val));
}

void MainUIHUDPanel::UpdateCharacterJumpTxt(float val) { SetLabel(characterJumpTxt, CompactNumberText::Jump(val)); }

void MainUIHUDPanel::UpdateCoinTxt(int sum, int addNum) {
    SetLabel(coinTxt, CompactNumberText::Count(sum));
    if (addNum == 0) return;
    const engine::Text* label = coinTxt.get();
    if (!label) return;
    ShowPropAddTipTxt(label->transform()->position() - engine::Vector3(0.0f, 100.0f, 0.0f), addNum);
}

void MainUIHUDPanel::UpdateReviveCouponTxt(int val) { SetLabel(reviveCouponTxt, CompactNumberText::Count(val)); }

void MainUIHUDPanel::UpdateLotteryTicketTxt(int val) { SetLabel(lotteryTicketTxt, CompactNumberText::Count(val)); }

// --- stamina ------------------------------------------------------------------------------

void MainUIHUDPanel::UpdateCharacterEnergy(float val) {
    const float maxEnergy = GameStateReader::MaxEnergy();
    // Without a saved maximum the ratio would be a division by zero; the bar reads empty instead.
    const float ratio = maxEnergy > 0 ? val / maxEnergy : 0.0f;
    if (std::fabs(ratio - lastEnergyRate) < 0.005f) return;
    lastEnergyRate = ratio;
    if (engine::Slider* slider = energySlider.get()) slider->SetValue(ratio);
}

void MainUIHUDPanel::UpdateMaxEnergy(int val) {
    std::string text = std::to_string(val);
    if (lastMaxEnergyText == text) return;
    SetLabel(maxEnergyTxt, text);
    lastMaxEnergyText = std::move(text);
}

// --- coin hint ----------------------------------------------------------------------------

void MainUIHUDPanel::ShowPropAddTipTxt(engine::Vector3 pos, int num) {
    if (addTipCoroutine) {
        StopCoroutine(addTipCoroutine);
        addTipCoroutine = {};
    }
    // The hint is part of the shown HUD; while the HUD is closed there is nothing to float over.
    if (!isActiveAndEnabled() || !addTipTxt) return;
    addTipCoroutine = StartCoroutine(AddTipRoutine(pos, num));
}

engine::Routine MainUIHUDPanel::AddTipRoutine(engine::Vector3 pos, int num) {
    engine::Text* label = addTipTxt.get();
    label->SetEnabled(true);
    label->transform()->SetPosition(pos);
    label->SetText(engine::Debug::Format(num > 0 ? "+{0}" : "{0}", num));
    float remaining = addTipTxtShowTime;
    while (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        co_await engine::WaitForNextFrame{};
        label = addTipTxt.get();
        if (!label) co_return;
        label->color = engine::Color{1, 1, 1, remaining / addTipTxtShowTime};
    }
    label->color = engine::Color{1, 1, 1, 0};
    label->SetEnabled(false);
    addTipCoroutine = {};
}

// --- prop badges --------------------------------------------------------------------------

void MainUIHUDPanel::ShowEnergyPropObj(int time) { ShowPropBadge(energyPropObj, energyPropTimeTxt, time); }

void MainUIHUDPanel::ShowSpeedAddPropObj(int time) { ShowPropBadge(speedAddPropObj, speedAddTimeTxt, time); }

void MainUIHUDPanel::ShowPropBadge(const engine::Ref<engine::GameObject>& badge, const engine::Ref<engine::Text>& label,
                                   int time) {
    if (engine::GameObject* go = badge.get()) {
        if (time > 0 && !go->activeSelf()) go->SetActive(true);
        if (time <= 0 && go->activeSelf()) go->SetActive(false);
    }
    SetLabel(label, CompactNumberText::Countdown(time));
}

// --- level-progress bar -------------------------------------------------------------------

void MainUIHUDPanel::ShowLevelProgerss(int checkPointNum) {
    levelImgTransforms.clear();
    npcImgTransforms.clear();
    engine::RectTransform* bar = progressHandPoint.get();
    if (!bar) return;
    for (int i = 0; i < checkPointNum; ++i) {
        engine::GameObject* marker = InstantiateUi(levelImgPrefab.get(), bar->transform());
        if (!marker) return;  // Instantiate has logged the missing template
        levelImgTransforms.emplace_back(marker->transform());
        if (engine::Text* label = marker->GetComponentInChildren<engine::Text>(true)) label->SetText(std::to_string(i));
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
}

void MainUIHUDPanel::GenerateNPCAvator(int characterConfigIdx) {
    engine::Transform* parent = levelProgressHandPoint.get();
    if (!parent) return;
    engine::GameObject* avatar = InstantiateUi(npcAvatorPrefab.get(), parent);
    if (!avatar) return;
    avatar->transform()->SetAsFirstSibling();
    npcImgTransforms.emplace_back(avatar->transform());
    engine::Transform* imageHolder = GameManager::FindTransformByName(avatar->transform(), "AvatorImg");
    if (engine::UiImage* image = imageHolder ? imageHolder->gameObject()->GetComponent<engine::UiImage>() : nullptr)
        image->SetSprite(GameStateReader::CharacterIcon(characterConfigIdx));
    else
        engine::Debug::LogError("NPC头像模板缺少带 Image 的子物体 AvatorImg（检查 npcAvatorPrefab）");
}

void MainUIHUDPanel::MoveToBarStart(engine::Transform& avatar) const {
    const float width = progressHandPoint ? progressHandPoint->rect().width : 0.0f;
    // Through the layout values: this runs at start-up, before the avatars' first layout, which
    // would put a plain Transform move back where the layout file says.
    if (auto* rect = avatar.gameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition(engine::Vector2(at.x - width / 2, at.y));
        return;
    }
    const engine::Vector3 local = avatar.localPosition();
    avatar.SetLocalPosition(engine::Vector3(local.x - width / 2, local.y, 0.0f));
}

engine::Transform* MainUIHUDPanel::Marker(int checkPointIdx) const {
    if (checkPointIdx < 0 || checkPointIdx >= static_cast<int>(levelImgTransforms.size())) {
        engine::Debug::LogWarning("进度条没有第 {0} 个检查点标记（共 {1} 个）", checkPointIdx,
                                  levelImgTransforms.size());
        return nullptr;
    }
    return levelImgTransforms[static_cast<size_t>(checkPointIdx)].get();
}

void MainUIHUDPanel::UpdatePlayerLevelProgress(int checkPointIdx) {
    engine::Transform* avatar = playerAvator.get();
    if (!avatar) return;
    if (checkPointIdx < 0) {
        MoveToBarStart(*avatar);
        return;
    }
    if (const engine::Transform* marker = Marker(checkPointIdx))
        avatar->SetPosition(engine::Vector3(marker->position().x, avatar->position().y, 0.0f));
}

void MainUIHUDPanel::UpdateNPCLevelProgress(int idx, int checkPointIdx) {
    if (idx < 0 || idx >= static_cast<int>(npcImgTransforms.size())) {
        engine::Debug::LogWarning("进度条没有第 {0} 个NPC头像（共 {1} 个）", idx, npcImgTransforms.size());
        return;
    }
    engine::Transform* avatar = npcImgTransforms[static_cast<size_t>(idx)].get();
    if (!avatar) return;
    if (checkPointIdx < 0) {
        MoveToBarStart(*avatar);
        return;
    }
    const engine::Transform* marker = Marker(checkPointIdx);
    const engine::Transform* player = playerAvator.get();
    if (marker && player) avatar->SetPosition(engine::Vector3(marker->position().x, player->position().y, 0.0f));
}

void MainUIHUDPanel::ShowNPCAvator(int idx, bool shown) {
    if (idx < 0 || idx >= static_cast<int>(npcImgTransforms.size())) {
        engine::Debug::LogWarning("进度条没有第 {0} 个NPC头像（共 {1} 个）", idx, npcImgTransforms.size());
        return;
    }
    if (engine::Transform* avatar = npcImgTransforms[static_cast<size_t>(idx)].get()) avatar->gameObject()->SetActive(shown);
}

// --- tuning panel -------------------------------------------------------------------------

void MainUIHUDPanel::FixSettingBtnEvent() {
    if (engine::GameObject* p = fixSpeedPanel.get()) p->SetActive(true);
}

void MainUIHUDPanel::FixSpeedOkBtnEvent() {
    if (engine::GameObject* p = fixSpeedPanel.get()) p->SetActive(false);
}

void MainUIHUDPanel::FixSpeedSliderEvent(float value) { GameStateReader::SetFixedSpeed(value); }

// --- listeners ----------------------------------------------------------------------------

void MainUIHUDPanel::OnEnable() {
    if (engine::Button* b = fixSettingBtn.get()) b->onClick.Add(this, &MainUIHUDPanel::FixSettingBtnEvent);
    if (engine::Button* b = fixSpeedOkBtn.get()) b->onClick.Add(this, &MainUIHUDPanel::FixSpeedOkBtnEvent);
    if (engine::Slider* s = fixSpeedSlider.get()) s->onValueChanged.Add(this, &MainUIHUDPanel::FixSpeedSliderEvent);
}

void MainUIHUDPanel::OnDisable() {
    if (engine::Button* b = fixSettingBtn.get()) b->onClick.Remove(this, &MainUIHUDPanel::FixSettingBtnEvent);
    if (engine::Button* b = fixSpeedOkBtn.get()) b->onClick.Remove(this, &MainUIHUDPanel::FixSpeedOkBtnEvent);
    if (engine::Slider* s = fixSpeedSlider.get()) s->onValueChanged.Remove(this, &MainUIHUDPanel::FixSpeedSliderEvent);
    if (!gameObject()->activeInHierarchy()) addTipCoroutine = {};  // the hint stopped with the object
    Panel::OnDisable();
}

}  // namespace game
