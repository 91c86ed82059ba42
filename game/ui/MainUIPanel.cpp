#include "MainUIPanel.h"

#include <array>

#include "BagModel.h"
#include "DailyCheckModel.h"
#include "LuckySpinModel.h"
#include "NewbieGiftPackModel.h"
#include "PanelButtons.h"
#include "SettingModel.h"
#include "StoreModel.h"
#include "WorldModel.h"

namespace game {

namespace {

constexpr std::array<ButtonHandler<MainUIPanel>, 7> kMenu = {{
    {&MainUIPanel::settingBtn, &MainUIPanel::SettingBtnEvent},
    {&MainUIPanel::bagBtn, &MainUIPanel::BagBtnEvent},
    {&MainUIPanel::newbieGriftPackBtn, &MainUIPanel::NewbieGriftPackBtnEvent},
    {&MainUIPanel::lotteryBtn, &MainUIPanel::LotteryBtnEvent},
    {&MainUIPanel::worldBtn, &MainUIPanel::WorldBtnEvent},
    {&MainUIPanel::dailyCheckBtn, &MainUIPanel::DailyCheckBtnEvent},
    {&MainUIPanel::storeBtn, &MainUIPanel::StoreBtnEvent},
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

void MainUIPanel::OnEnable() { ConnectButtons(this, kMenu, true); }

void MainUIPanel::OnDisable() {
    ConnectButtons(this, kMenu, false);
    Panel::OnDisable();
}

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
    if (DailyCheckModel* model = DailyCheckModel::Instance()) model->Show();
}

void MainUIPanel::StoreBtnEvent() {
    if (StoreModel* store = StoreModel::Instance()) store->ShowPanel();
}

void MainUIPanel::NewbieGriftPackBtnEvent() {
    if (NewbieGiftPackModel* model = NewbieGiftPackModel::Instance()) model->Show();
}

void MainUIPanel::SettingBtnEvent() {
    if (SettingModel* model = SettingModel::Instance()) model->Show();
}

}  // namespace game
