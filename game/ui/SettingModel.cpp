#include "SettingModel.h"

#include "engine/core/Debug.h"
#include "game/core/AudioManager.h"
#include "game/platform/TapAD.h"
#include "game/service/GameManager.h"

namespace game {

void SettingModel::Describe(engine::Fields<SettingModel>& f) {
    Behaviour::Describe(f);
    f.Field("joystick", &SettingModel::joystick);
    f.Field("joystickArea", &SettingModel::joystickArea);
    f.Field("joystickStaticPos", &SettingModel::joystickStaticPos);
}

void SettingModel::OnEnable() {
    if (GameManager* gm = GameManager::Instance())
        gm->InitGameDataEvent.Add(this, &SettingModel::InitSettingData);
    else
        engine::Debug::LogError("SettingModel 找不到 GameManager，设置不会在启动时应用");
}

void SettingModel::OnDisable() {
    if (GameManager* gm = GameManager::Instance()) gm->InitGameDataEvent.Remove(this, &SettingModel::InitSettingData);
}

bool SettingModel::HaveData(const char* operation) {
    // A model enabled after the records were raised (a screen added late) takes them now.
    if (!data && GameManager::IsAwake())
        if (GameManager* gm = GameManager::Instance(); gm && gm->gameData) data = gm->GetSettingData();
    if (data) return true;
    engine::Debug::LogError("设置数据尚未就绪，无法{0}", operation);
    return false;
}

// --- start-up ------------------------------------------------------------------------------------

void SettingModel::InitSettingData() {
    GameManager* gm = GameManager::Instance();
    data = gm ? gm->GetSettingData() : nullptr;
    if (!HaveData("应用设置")) return;
    SetJoystickType(data->joystickIsFixed);
    SetBGMSource(!data->bgmSourceIsMute);
    SetEffectSource(!data->effectSourceIsMute);
}

// --- the five settings -----------------------------------------------------------------------------

void SettingModel::SetJoystickType(bool isFixed) {
    if (!HaveData("切换摇杆")) return;
    if (engine::VirtualJoystick* stick = joystick.get()) {
        if (isFixed) {
            stick->SetJoystickType(engine::JoystickType::Fixed);
            stick->SetVisibleWhenIdle(true);
            if (engine::RectTransform* at = joystickStaticPos.get()) stick->SetRestScreenPosition(at->WorldRect().center());
        } else {
            // Floating: it comes up where the finger lands inside the area and stays hidden till then.
            stick->SetJoystickType(engine::JoystickType::Floating);
            if (engine::RectTransform* area = joystickArea.get()) stick->SetUserArea(area->WorldRect());
            stick->SetVisibleWhenIdle(false);
        }
    } else {
        engine::Debug::LogError("SettingModel 没有设置 joystick，无法切换摇杆类型");
    }
    data->joystickIsFixed = isFixed;
}

void SettingModel::SetViewSensitity(float value) {
    if (HaveData("设置视角灵敏度")) data->viewSensitity = value;
}

void SettingModel::SetBGMSource(bool isOn) {
    SetSource(isOn, &AudioManager::ControlBGMAudioMixer, &SettingData::bgmSourceIsMute, "设置音乐");
}

void SettingModel::SetEffectSource(bool isOn) {
    SetSource(isOn, &AudioManager::ControlEffectAudioMixer, &SettingData::effectSourceIsMute, "设置音效");
}

void SettingModel::SetSource(bool isOn, void (AudioManager::*control)(bool isMute), bool SettingData::*isMute,
                             const char* operation) {
    if (!HaveData(operation)) return;
    const bool mute = !isOn;
    if (AudioManager* audio = AudioManager::Instance())
        (audio->*control)(mute);
    else
        engine::Debug::LogError("SettingModel 找不到 AudioManager，无法{0}", operation);
    data->*isMute = mute;
}

void SettingModel::SetVibrateShort(bool isOn) {
    if (HaveData("设置震动")) data->vibrateShortIsOn = isOn;
}

// --- the screen --------------------------------------------------------------------------------------

void SettingModel::Show() {
    SettingPanel* p = panel.get();
    if (!p || !HaveData("打开设置")) return;
    p->Init(data->viewSensitity, data->joystickIsFixed, data->bgmSourceIsMute, data->effectSourceIsMute,
            data->vibrateShortIsOn);
    p->Show();
    if (TapAD* ads = TapAD::Instance())
        ads->ShowInterstitialAd();
    else
        engine::Debug::LogError("SettingModel 找不到 TapAD，打开设置时不展示插屏广告");
}

}  // namespace game
