#pragma once
// The settings screen's logic: applies the player's five settings to the joystick and the sound
// mixer at start-up and when applied, and keeps them in the save record's SettingData.

#include "Model.h"
#include "SettingPanel.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/state/SettingData.h"

namespace game {

/// The camera reads the view sensitivity and the game-state service's vibrations the vibration
/// flag from the record on their own; this model applies the other three.
class SettingModel : public Model<SettingModel, SettingPanel> {
public:
    /// The movement joystick (scene-set).
    engine::Ref<engine::VirtualJoystick> joystick;
    /// Where the floating joystick comes up under the player's finger (scene-set).
    engine::Ref<engine::RectTransform> joystickArea;
    /// Where the fixed joystick stands (scene-set).
    engine::Ref<engine::RectTransform> joystickStaticPos;
    /// The save record's settings (the game-state service's object, not a copy); null until the
    /// records are ready.
    SettingData* data = nullptr;

    /// Subscribed to GameManager::InitGameDataEvent while enabled: applies the stored settings.
    void InitSettingData();
    /// The main menu's 设置: fills the panel from the record, shows it, asks for an interstitial.
    void Show();
    void SetJoystickType(bool isFixed);
    void SetViewSensitity(float value);
    void SetBGMSource(bool isOn);
    void SetEffectSource(bool isOn);
    void SetVibrateShort(bool isOn);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<SettingModel>& f);

private:
    /// False (with one error line) while the record is not there yet.
    bool HaveData(const char* operation);
    /// A sound group on or off: the mixer through `control`, then the record's mute flag.
    void SetSource(bool isOn, void (AudioManager::*control)(bool isMute), bool SettingData::*isMute,
                   const char* operation);
};

}  // namespace game
