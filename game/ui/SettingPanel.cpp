#include "SettingPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "SettingModel.h"
#include "engine/core/Debug.h"
#include "game/service/GameManager.h"

namespace game {

void SettingPanel::Describe(engine::Fields<SettingPanel>& f) {
    Panel::Describe(f);
    f.Field("viewSensititySlider", &SettingPanel::viewSensititySlider);
    f.Field("fixedJoystickToggle", &SettingPanel::fixedJoystickToggle);
    f.Field("bgmSourceToggle", &SettingPanel::bgmSourceToggle);
    f.Field("effectSourceToggle", &SettingPanel::effectSourceToggle);
    f.Field("vibrateShortToggle", &SettingPanel::vibrateShortToggle);
    f.Field("applyBtn", &SettingPanel::applyBtn);
    f.Field("saveBtn", &SettingPanel::saveBtn);
    f.Field("closeBtn", &SettingPanel::closeBtn);
    f.Field("viewSensitityTxt", &SettingPanel::viewSensitityTxt);
}

void SettingPanel::Prepare() {
    if (engine::Text* t = viewSensitityTxt.get()) t->ReserveText(8);
}

void SettingPanel::OnEnable() {
    if (applyBtn) applyBtn->onClick.Add(this, &SettingPanel::ApplyBtnEvent);
    if (saveBtn) saveBtn->onClick.Add(this, &SettingPanel::SaveBtnEvent);
    if (closeBtn) closeBtn->onClick.Add(this, &SettingPanel::OnClickCloseBtnEvent);
}

void SettingPanel::OnDisable() {
    if (applyBtn) applyBtn->onClick.Remove(this, &SettingPanel::ApplyBtnEvent);
    if (saveBtn) saveBtn->onClick.Remove(this, &SettingPanel::SaveBtnEvent);
    if (closeBtn) closeBtn->onClick.Remove(this, &SettingPanel::OnClickCloseBtnEvent);
    Panel::OnDisable();
}

void SettingPanel::Init(float viewSensitity, bool joystickIsFixed, bool bgmSourceIsMute, bool effectSourceIsMute,
                        bool vibrateShortIsOn) {
    if (viewSensititySlider) viewSensititySlider->SetValueWithoutNotify(viewSensitity);
    if (fixedJoystickToggle) fixedJoystickToggle->SetIsOnWithoutNotify(joystickIsFixed);
    if (bgmSourceToggle) bgmSourceToggle->SetIsOnWithoutNotify(!bgmSourceIsMute);
    if (effectSourceToggle) effectSourceToggle->SetIsOnWithoutNotify(!effectSourceIsMute);
    if (vibrateShortToggle) vibrateShortToggle->SetIsOnWithoutNotify(vibrateShortIsOn);
}

// The number beside the slider follows the knob; texts change only when the shown number does.
void SettingPanel::Update() {
    engine::Text* label = viewSensitityTxt.get();
    if (!label || !viewSensititySlider) return;
    const int shown = static_cast<int>(std::lround(viewSensititySlider->value()));
    if (shown == shownSensitivity) return;
    shownSensitivity = shown;
    char text[8];
    std::snprintf(text, sizeof text, "%d", shown);
    label->SetText(text);
}

void SettingPanel::ApplyBtnEvent() {
    SettingModel* model = SettingModel::Instance();
    GameManager* gm = GameManager::Instance();
    if (!model || !gm) {
        engine::Debug::LogError("设置面板找不到 SettingModel 或 GameManager，无法应用设置");
        return;
    }
    if (fixedJoystickToggle) model->SetJoystickType(fixedJoystickToggle->isOn());
    if (viewSensititySlider) model->SetViewSensitity(viewSensititySlider->value());
    if (bgmSourceToggle) model->SetBGMSource(bgmSourceToggle->isOn());
    if (effectSourceToggle) model->SetEffectSource(effectSourceToggle->isOn());
    if (vibrateShortToggle) model->SetVibrateShort(vibrateShortToggle->isOn());
    gm->SaveGameDataEvent.Invoke();
}

void SettingPanel::SaveBtnEvent() {
    if (GameManager* gm = GameManager::Instance())
        gm->SaveGameDataEvent.Invoke();
    else
        engine::Debug::LogError("设置面板找不到 GameManager，无法保存");
}

void SettingPanel::OnClickCloseBtnEvent() { Hide(); }

}  // namespace game
