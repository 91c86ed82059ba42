#pragma once
// The settings screen's widgets: view sensitivity, fixed or floating joystick, music, effects and
// vibration, and the apply, save and close buttons.

#include "Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

/// The slider and the toggles have no listeners: only 应用 reads them. The music and effects
/// toggles are on while the sound plays (the opposite of the stored mute flags).
class SettingPanel : public Panel {
public:
    engine::Ref<engine::Slider> viewSensititySlider;
    engine::Ref<engine::Toggle> fixedJoystickToggle;
    engine::Ref<engine::Toggle> bgmSourceToggle;
    engine::Ref<engine::Toggle> effectSourceToggle;
    engine::Ref<engine::Toggle> vibrateShortToggle;
    engine::Ref<engine::Button> applyBtn;
    engine::Ref<engine::Button> saveBtn;
    engine::Ref<engine::Button> closeBtn;
    /// The slider's value as a number beside it (read from the slider every frame).
    engine::Ref<engine::Text> viewSensitityTxt;

    /// Sets the controls to the stored values.
    void Init(float viewSensitity, bool joystickIsFixed, bool bgmSourceIsMute, bool effectSourceIsMute,
              bool vibrateShortIsOn);
    /// 应用: every control into the record, applied at once, then a save. The panel stays open.
    void ApplyBtnEvent();
    /// 保存: a save of the record as it is; the controls are not read.
    void SaveBtnEvent();
    /// Hides the panel; what was not applied is dropped (the next opening refills the controls).
    void OnClickCloseBtnEvent();

    void Prepare() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<SettingPanel>& f);

private:
    int shownSensitivity = -1;
};

}  // namespace game
