#pragma once
// The main menu: seven buttons that open the other screens.

#include "Panel.h"
#include "engine/ui/Button.h"

namespace game {

/// Each button opens its screen through the screen's model.
class MainUIPanel : public Panel {
public:
    engine::Ref<engine::Button> settingBtn;
    engine::Ref<engine::Button> bagBtn;
    engine::Ref<engine::Button> newbieGriftPackBtn;
    engine::Ref<engine::Button> lotteryBtn;
    engine::Ref<engine::Button> worldBtn;
    engine::Ref<engine::Button> dailyCheckBtn;
    engine::Ref<engine::Button> storeBtn;

    /// BagModel.ShowPanel().
    void BagBtnEvent();
    /// LuckySpinModel.ShowPanel().
    void LotteryBtnEvent();
    /// WorldModel.Show().
    void WorldBtnEvent();
    /// DailyCheckModel.Show().
    void DailyCheckBtnEvent();
    /// StoreModel.ShowPanel().
    void StoreBtnEvent();
    /// NewbieGiftPackModel.Show(), the gift-pack panel's Show.
    void NewbieGriftPackBtnEvent();
    /// SettingModel.Show().
    void SettingBtnEvent();

    /// Adds one click listener per button.
    void OnEnable() override;
    /// Removes the same listeners.
    void OnDisable() override;

    static void Describe(engine::Fields<MainUIPanel>& f);
};

}  // namespace game
