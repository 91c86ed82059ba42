// The tips panel from its shipped prefab: four views switching in place, keys and texts, the
// training confirm, the close and acknowledge buttons.

#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "game/ui/TipsModel.h"
#include "game/ui/TipsPanel.h"

namespace gameui_test {
namespace {

using engine::GameObject;

class TipsTest : public UiGameTest {
protected:
    TipsTest() {
        AddGameState();
        LoadPrefab("Prefab/UI/Tips");
        model = game::TipsModel::Instance();
        panel = model ? model->GetPanel() : nullptr;
        Step();
    }
    void SetUp() override {
        ASSERT_NE(model, nullptr);
        ASSERT_NE(panel, nullptr);
    }

    /// Names of the active views, in field order.
    std::vector<std::string> ActiveViews() const {
        std::vector<std::string> out;
        for (const auto* view :
             {&panel->propNoEnougthPanel, &panel->successPanel, &panel->runningTrainPanel, &panel->petFollowPanel})
            if ((*view)->activeSelf()) out.push_back((*view)->name());
        return out;
    }
    void Settle() { Step(30); }

    game::TipsModel* model = nullptr;
    game::TipsPanel* panel = nullptr;
};

using Views = std::vector<std::string>;

TEST_F(TipsTest, ThePrefabWiresEveryField) {
    EXPECT_TRUE(panel->closeBtn && panel->coinImg && panel->lotteryTicketImg && panel->reviveImg &&
                panel->propNoEnoughTxt && panel->successInfo && panel->sureTrainBtn && panel->trainTxt &&
                panel->petFollowTxt);
    ASSERT_EQ(panel->okBtns.size(), 4u);
    for (const auto& ok : panel->okBtns) EXPECT_TRUE(ok);
    EXPECT_FALSE(panel->gameObject()->activeSelf());  // starts closed
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Model对应的Panel：TipsPanel未找到"));
}

TEST_F(TipsTest, ASecondTipSwitchesTheViewInTheSameOpenPanel) {
    model->ShowPropNoEnougthPanel(1);
    EXPECT_EQ(ActiveViews(), Views{"PropNoEnougthPanel"});
    EXPECT_EQ(panel->propNoEnoughTxt->text(), "金币不足");
    EXPECT_TRUE(panel->coinImg->enabled());
    EXPECT_FALSE(panel->reviveImg->enabled());
    EXPECT_FALSE(panel->lotteryTicketImg->enabled());
    Settle();
    ASSERT_TRUE(panel->panelIsOpen);

    model->ShowSuccessPanel("购买成功");
    EXPECT_EQ(ActiveViews(), Views{"SuccessPanel"});
    EXPECT_EQ(panel->successInfo->text(), "购买成功");
    EXPECT_TRUE(panel->panelIsOpen);
    EXPECT_FALSE(panel->isClosing());
    EXPECT_FALSE(panel->isOpening());  // already open: no new animation
}

TEST_F(TipsTest, NotEnoughKeysPickTheirIconAndText) {
    struct Case {
        int key;
        const char* text;
        bool coin, revive, ticket;
    };
    const Case cases[] = {{1, "金币不足", true, false, false},
                          {2, "复活券不足", false, true, false},
                          {3, "抽奖券不足", false, false, true}};
    for (const Case& c : cases) {
        model->ShowPropNoEnougthPanel(c.key);
        EXPECT_EQ(panel->propNoEnoughTxt->text(), c.text);
        EXPECT_EQ(panel->coinImg->enabled(), c.coin) << c.key;
        EXPECT_EQ(panel->reviveImg->enabled(), c.revive) << c.key;
        EXPECT_EQ(panel->lotteryTicketImg->enabled(), c.ticket) << c.key;
    }
}

TEST_F(TipsTest, PetFollowTextsCarryTheFollowCounts) {
    gameManager->gameData->characterData.followPetmaxNum = 3;
    const char* texts[] = {"跟随成功0/3", "已取消跟随0/3", "已达最大跟随数量0/3", "取消跟随失败0/3", "当前跟随0/3"};
    for (int key = 0; key < 5; ++key) {
        model->ShowPetFollowPanel(key);
        EXPECT_EQ(ActiveViews(), Views{"PetFollowPanel"});
        EXPECT_TRUE(panel->petFollowTxt->gameObject()->activeSelf());
        EXPECT_EQ(panel->petFollowTxt->text(), texts[key]);
    }
    model->ShowPetFollowPanel(5);
    EXPECT_FALSE(panel->petFollowTxt->gameObject()->activeSelf());
    model->ShowPetFollowPanel(0);
    EXPECT_TRUE(panel->petFollowTxt->gameObject()->activeSelf());
}

TEST_F(TipsTest, TrainingConfirmRunsTheActionAndLeavesTheTipOpen) {
    int speedStarts = 0, energyStarts = 0;
    model->ShowSpeedTrainPanel([&] { ++speedStarts; });
    EXPECT_EQ(ActiveViews(), Views{"RunningTrainPanel"});
    EXPECT_EQ(panel->trainTxt->text(), "开始速度锻炼");
    Settle();
    Tap(CentreOf(panel->sureTrainBtn->gameObject()));
    EXPECT_EQ(speedStarts, 1);
    Settle();
    EXPECT_TRUE(panel->panelIsOpen);

    model->ShowEnergyTrainPanel([&] { ++energyStarts; });  // replaces the stored action
    EXPECT_EQ(panel->trainTxt->text(), "开始体力锻炼");
    panel->sureTrainBtn->Press();
    EXPECT_EQ(speedStarts, 1);
    EXPECT_EQ(energyStarts, 1);

    model->HideTip();  // the machine's call when the character leaves
    Settle();
    EXPECT_FALSE(panel->panelIsOpen);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(TipsTest, CloseAndEveryAcknowledgeButtonHideThePanel) {
    std::vector<engine::Button*> buttons{panel->closeBtn.get()};
    for (const auto& ok : panel->okBtns) buttons.push_back(ok.get());
    for (engine::Button* b : buttons) {
        // Show the view that carries this button, so it can be pressed.
        if (b->transform()->IsChildOf(panel->propNoEnougthPanel->transform()))
            model->ShowPropNoEnougthPanel(1);
        else if (b->transform()->IsChildOf(panel->runningTrainPanel->transform()))
            model->ShowSpeedTrainPanel({});
        else if (b->transform()->IsChildOf(panel->petFollowPanel->transform()))
            model->ShowPetFollowPanel(0);
        else
            model->ShowSuccessPanel("领取成功");
        Settle();
        ASSERT_TRUE(panel->panelIsOpen) << b->name();
        Tap(CentreOf(b->gameObject()));
        Settle();
        EXPECT_FALSE(panel->panelIsOpen) << b->name();
    }
}

}  // namespace
}  // namespace gameui_test
