// The main menu from its shipped prefab.

#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "game/ui/MainUIModel.h"
#include "game/ui/MainUIPanel.h"
#include "game/ui/UIManager.h"

namespace gameui_test {
namespace {

TEST_F(UiGameTest, MainMenuShowsOnItsFirstFrameWithItsSevenButtonsOnlyTheLandedOnesInteractable) {
    engine::AudioSource* click = AddClickSound();
    LoadPrefab("Prefab/UI/MainUI");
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

    // Screens that do not exist yet: the button is there, and a tap on it does nothing, not even
    // the click sound.
    const engine::Ref<engine::Button> buttons[] = {panel->settingBtn, panel->newbieGriftPackBtn, panel->worldBtn,
                                                   panel->dailyCheckBtn, panel->storeBtn};
    for (const auto& b : buttons) {
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->gameObject()->activeInHierarchy()) << b->name();
        EXPECT_FALSE(b->IsInteractable()) << b->name();
        Tap(CentreOf(b->gameObject()));
        EXPECT_FALSE(click->isPlaying()) << b->name();
    }

    // The lucky spin and the bag exist: their buttons answer.
    for (const auto& b : {panel->lotteryBtn, panel->bagBtn}) {
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->IsInteractable()) << b->name();
        click->Stop();
        Tap(CentreOf(b->gameObject()));
        EXPECT_TRUE(click->isPlaying()) << b->name();
    }

    model->ShowPanel();  // already open: nothing happens
    EXPECT_FALSE(panel->isOpening());
}

}  // namespace
}  // namespace gameui_test
