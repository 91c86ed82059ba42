#include "MainUIPanel.h"

#include <array>

#include "BagModel.h"
#include "LuckySpinModel.h"
#include "SettingModel.h"
#include "WorldModel.h"

namespace game {

namespace {

struct MenuEntry {
    engine::Ref<engine::Button> MainUIPanel::*button;
    void (MainUIPanel::*handler)();
    /// Whether the screen the button opens exists in the game; the handler's body connects it.
    bool screenLanded;
};

// Each screen's model joins here (and in its handler below) as that screen lands.
constexpr std::array<MenuEntry, 7> kMenu = {{
    {&MainUIPanel::settingBtn, &MainUIPanel::SettingBtnEvent, true},
    {&MainUIPanel::bagBtn, &MainUIPanel::BagBtnEvent, true},
    {&MainUIPanel::newbieGriftPackBtn, &MainUIPanel::NewbieGriftPackBtnEvent, false},
    {&MainUIPanel::lotteryBtn, &MainUIPanel::LotteryBtnEvent, true},
    {&MainUIPanel::worldBtn, &MainUIPanel::WorldBtnEvent, true},
    {&MainUIPanel::dailyCheckBtn, &MainUIPanel::DailyCheckBtnEvent, false},
    {&MainUIPanel::storeBtn, &MainUIPanel::StoreBtnEvent, false},
}};

}  // namespace

void MainUIPanel::Describe(engine::Fields<MainUIPanel>& f) {
    Panel::Describe(f);
    f.Field("settingBtn", &MainUIPanel::settingBtn);
    f.Field("bagBtn", &MainUIPanel::bagBtn);
    f.Field("newbieGriftPackBtn", &MainUIPanel::newbieGriftPackBtn);
    f.Field("lotteryBtn", &MainUIPanel::lotteryBtn);
    f.Field("worldBtn", &MainUIPanel::worldBtn);
    f.Field("dailyCheckBtn", &MainUIPanel::dailyCheckBtn);
    f.Field("storeBtn", &MainUIPanel::storeBtn);
}

void MainUIPanel::OnEnable() {
    for (const MenuEntry& entry : kMenu) {
        engine::Button* button = (this->*entry.button).get();
        if (!button) continue;
        button->onClick.Add(this, entry.handler);
        if (!entry.screenLanded) button->SetInteractable(false);
    }
}

void MainUIPanel::OnDisable() {
    for (const MenuEntry& entry : kMenu)
        if (engine::Button* button = (this->*entry.button).get()) button->onClick.Remove(this, entry.handler);
    Panel::OnDisable();
}

// The handlers open their screens once those exist; until then their buttons are not
// interactable (kMenu), so these never run.
void MainUIPanel::BagBtnEvent() {
    if (BagModel* model = BagModel::Instance()) model->ShowPanel();
}

void MainUIPanel::LotteryBtnEvent() {
    if (LuckySpinModel* model = LuckySpinModel::Instance()) model->ShowPanel();
}

void MainUIPanel::WorldBtnEvent() {
    if (WorldModel* world = WorldModel::Instance()) world->Show();
}

void MainUIPanel::DailyCheckBtnEvent() {
    // DailyCheckModel::Instance()->Show() connects here with the daily check-in.
}

void MainUIPanel::StoreBtnEvent() {
    // StoreModel::Instance()->ShowPanel() connects here with the store.
}

void MainUIPanel::NewbieGriftPackBtnEvent() {
    // NewbieGiftPackModel's panel Show() connects here with the newbie gift pack.
}

void MainUIPanel::SettingBtnEvent() {
    if (SettingModel* model = SettingModel::Instance()) model->Show();
}

}  // namespace game
