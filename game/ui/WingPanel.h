#pragma once
// A wing's icon, name, speed and jump bonuses and description.

#include "Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

class WingPanel : public Panel {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::UiImage> wingIcon;
    engine::Ref<engine::Text> wingNameTxt;
    engine::Ref<engine::Text> speedBuffTxt;
    engine::Ref<engine::Text> jumpBuffTxt;
    engine::Ref<engine::Text> wingDescriptionTxt;

    WingPanel() { animDuration = 0.3f; }

    /// The bonuses read "速度加成：<color=c>35%</color>" (percent truncated, colour by GetPropertyColor).
    void Init(int wingConfigIdx);
    void OnClickCloseBtnEvent();
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<WingPanel>& f);
};

/// "速度加成：<color={0}>{1}%</color>" with `label` for 速度加成/跳跃加成.
std::string BuffLine(const char* label, float buff);

}  // namespace game
