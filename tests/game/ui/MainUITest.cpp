// The main menu from its shipped prefab.

#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "game/ui/BagModel.h"
#include "game/ui/DailyCheckModel.h"
#include "game/ui/DailyCheckPanel.h"
#include "game/ui/LuckySpinModel.h"
#include "game/ui/MainUIModel.h"
#include "game/ui/MainUIPanel.h"
#include "game/ui/NewbieGiftPackModel.h"
#include "game/ui/NewbieGiftPackPanel.h"
#include "game/ui/SettingModel.h"
#include "game/ui/StoreModel.h"
#include "game/ui/StorePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/WorldModel.h"

namespace gameui_test {
namespace {

TEST_F(UiGameTest, MainMenuShowsOnItsFirstFrameAndEachOfItsSevenButtonsOpensItsScreenWithAClick) {
    engine::AudioSource* click = AddClickSound();
    AddGameState();
    LoadPrefab("Prefab/UI/MainUI");
    for (const char* screen : {"Prefab/UI/Setting", "Prefab/UI/Bag", "Prefab/UI/NewbieGiftPack", "Prefab/UI/LuckySpin",
                               "Prefab/UI/World", "Prefab/UI/DailyCheck", "Prefab/UI/Store"})
        LoadPrefab(screen);
    engine::GameObject::Create("UIManager")->AddComponent<game::UIManager>();
    game::MainUIModel* model = game::MainUIModel::Instance();
    ASSERT_NE(model, nullptr);
    game::MainUIPanel* panel = model->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    Step();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    gameManager->InitGameDataEvent.Invoke();  // the screens take their data, as at start-up
    Step(30);
    EXPECT_TRUE(panel->panelIsOpen);

    const std::pair<engine::Ref<engine::Button>, game::Panel*> buttons[] = {
        {panel->settingBtn, game::SettingModel::Instance()->GetPanel()},
        {panel->bagBtn, game::BagModel::Instance()->GetPanel()},
        {panel->newbieGriftPackBtn, game::NewbieGiftPackModel::Instance()->GetPanel()},
        {panel->lotteryBtn, game::LuckySpinModel::Instance()->GetPanel()},
        {panel->worldBtn, game::WorldModel::Instance()->GetPanel()},
        {panel->dailyCheckBtn, game::DailyCheckModel::Instance()->GetPanel()},
        {panel->storeBtn, game::StoreModel::Instance()->GetPanel()},
    };
    for (const auto& [button, screen] : buttons) {
        ASSERT_TRUE(button);
        ASSERT_NE(screen, nullptr) << button->name();
        EXPECT_TRUE(button->IsInteractable()) << button->name();
        EXPECT_FALSE(screen->gameObject()->activeSelf()) << button->name();
        Tap(CentreOf(button->gameObject()));
        EXPECT_TRUE(click->isPlaying()) << button->name();
        Step(30);
        EXPECT_TRUE(screen->panelIsOpen) << button->name();
        screen->Hide();
        Step(40);  // closed, and the click has ended
        EXPECT_FALSE(screen->gameObject()->activeSelf()) << button->name();
    }
    EXPECT_FALSE(game::WorldModel::Instance()->GetPanel()->mainWorldBtn->IsInteractable())
        << "the game starts in the main world";

    model->ShowPanel();  // already open: nothing happens
    EXPECT_FALSE(panel->isOpening());
}

}  // namespace
}  // namespace gameui_test
