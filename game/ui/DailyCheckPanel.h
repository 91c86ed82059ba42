#pragma once
// The daily check-in screen: one picture per day of the cycle, today's tinted, and the claim button.

#include <vector>

#include "Panel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

class DailyCheckPanel : public Panel {
public:
    /// One picture per day of the cycle, in day order.
    std::vector<engine::Ref<engine::UiImage>> rewardImgs;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> getBtn;
    /// "领取" or "已领取".
    engine::Ref<engine::Text> getBtnTxt;
    /// Tints of the other days' pictures and of today's (scene-set).
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color selectedColor{1, 1, 1, 1};
    /// Per day: the mark shown on today's card once it is claimed (optional).
    std::vector<engine::Ref<engine::GameObject>> claimedMarks;

    DailyCheckPanel() { animDuration = 0.3f; }

    /// Today's picture tinted selectedColor, the others normalColor; the button claims until isGet.
    void UpdateRewardImgs(int day, bool isGet);
    void GetBtnEvent();
    void OnClickCloseBtnEvent();
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<DailyCheckPanel>& f);
};

}  // namespace game
