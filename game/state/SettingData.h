#pragma once
// Player settings inside the save record.

#include "engine/core/Fields.h"

namespace game {

/// Player settings; field order is the key order of the save text.
struct SettingData {
    float viewSensitity = 0;          ///< camera turn sensitivity
    bool joystickIsFixed = false;     ///< true: fixed joystick; false: floating
    bool bgmSourceIsMute = false;     ///< music muted
    bool effectSourceIsMute = false;  ///< effect sounds muted
    bool vibrateShortIsOn = false;    ///< vibration enabled (short and long)

    /// Lists the persisted fields in declaration order.
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("viewSensitity", &SettingData::viewSensitity);
        v.Field("joystickIsFixed", &SettingData::joystickIsFixed);
        v.Field("bgmSourceIsMute", &SettingData::bgmSourceIsMute);
        v.Field("effectSourceIsMute", &SettingData::effectSourceIsMute);
        v.Field("vibrateShortIsOn", &SettingData::vibrateShortIsOn);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<SettingData>& f) { VisitFields(f); }
};

}  // namespace game
