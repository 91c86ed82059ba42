// The main menu from its shipped prefab.

#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "game/ui/MainUIModel.h"
#include "game/ui/MainUIPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/WorldModel.h"

namespace gameui_test {
namespace {

TEST_F(UiGameTest, MainMenuShowsOnItsFirstFrameWithItsSevenButtonsOnlyTheLandedOnesInteractable) {
    engine::AudioSource* click = AddClickSound();
    AddGameState();
    LoadPrefab("Prefab/UI/MainUI");
    LoadPrefab("Prefab/UI/World");
    engine::GameObject::Create("UIManager")->AddComponent<game::UIManager>();
    game::MainUIModel* model = game::MainUIModel::Instance();
    ASSERT_NE(model, nullptr);
    game::MainUIPanel* panel = model->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    Step();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Step(30);
    EXPECT_TRUE(panel->panelIsOpen);

    // Every button is there; a tap on one whose screen does not exist yet does nothing, not even
    // the click sound.
    const engine::Ref<engine::Button> missing[] = {panel->newbieGriftPackBtn, panel->dailyCheckBtn, panel->storeBtn};
    for (const auto& b : missing) {
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->gameObject()->activeInHierarchy()) << b->name();
        EXPECT_FALSE(b->IsInteractable()) << b->name();
        Tap(CentreOf(b->gameObject()));
        EXPECT_FALSE(click->isPlaying()) << b->name();
    }

    // The lucky spin exists: its button answers.
    ASSERT_TRUE(panel->lotteryBtn);
    EXPECT_TRUE(panel->lotteryBtn->IsInteractable());
    Tap(CentreOf(panel->lotteryBtn->gameObject()));
    EXPECT_TRUE(click->isPlaying());
    Step(40);  // the click has ended

    // 背包 answers too.
    ASSERT_TRUE(panel->bagBtn);
    EXPECT_TRUE(panel->bagBtn->IsInteractable());
    Tap(CentreOf(panel->bagBtn->gameObject()));
    EXPECT_TRUE(click->isPlaying());
    Step(40);

    // 世界 opens the world panel, with its click.
    ASSERT_TRUE(panel->worldBtn);
    EXPECT_TRUE(panel->worldBtn->IsInteractable());
    game::WorldPanel* world = game::WorldModel::Instance()->GetPanel();
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->gameObject()->activeSelf());
    Tap(CentreOf(panel->worldBtn->gameObject()));
    EXPECT_TRUE(click->isPlaying());
    Step(30);
    EXPECT_TRUE(world->panelIsOpen);
    EXPECT_FALSE(world->mainWorldBtn->IsInteractable()) << "the game starts in the main world";

    model->ShowPanel();  // already open: nothing happens
    EXPECT_FALSE(panel->isOpening());
}

}  // namespace
}  // namespace gameui_test
