// The death panel from its shipped prefab: the buttons chosen per world, coupon count and play
// time, the coupon count on the revive button, and a coupon revival refused without a coupon.

#include <gtest/gtest.h>
#include <fmt/format.h>

#include "UiGameFixture.h"
#include "game/ui/CharacterDieModel.h"
#include "game/ui/CharacterDiePanel.h"
#include "game/ui/TipsModel.h"
#include "game/ui/TipsPanel.h"

namespace gameui_test {
namespace {

class CharacterDieTest : public UiGameTest {
protected:
    CharacterDieTest() {
        AddGameState();
        LoadPrefab("Prefab/UI/CharacterDie");
        LoadPrefab("Prefab/UI/Tips");
        model = game::CharacterDieModel::Instance();
        panel = model ? model->GetPanel() : nullptr;
        Step();
    }
    void SetUp() override {
        ASSERT_NE(model, nullptr);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->backHomeBtn && panel->reviveBtn && panel->adReviveBtn && panel->backMainWorldBtn);
    }
    static bool Visible(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }

    game::CharacterDieModel* model = nullptr;
    game::CharacterDiePanel* panel = nullptr;
};

TEST_F(CharacterDieTest, TheButtonsFollowTheWorldTheCouponsAndThePlayTime) {
    struct Case {
        game::WorldType world;
        int coupons;
        float onlineSeconds;
        bool home, revive, ad, mainWorld;
    };
    const Case cases[] = {
        {game::WorldType::主世界, 2, 5000, true, true, false, false},
        {game::WorldType::主世界, 1, 0, true, true, false, false},
        {game::WorldType::主世界, 0, 180, true, true, false, false},  // exactly three minutes: still the coupon
        {game::WorldType::主世界, 0, 181, true, false, true, false},
        {game::WorldType::挑战世界, 3, 10, false, false, false, true},
        {game::WorldType::挑战世界, 0, 5000, false, false, false, true},
    };
    for (const Case& c : cases) {
        gameManager->currentWorldType = c.world;
        gameManager->gameData->reviveCouponNum = c.coupons;
        gameManager->gameData->gameOnlineTime = c.onlineSeconds;
        model->ShowPanel();
        SCOPED_TRACE(testing::Message() << "coupons " << c.coupons << ", seconds " << c.onlineSeconds);
        EXPECT_EQ(Visible(panel->backHomeBtn), c.home);
        EXPECT_EQ(Visible(panel->reviveBtn), c.revive);
        EXPECT_EQ(Visible(panel->adReviveBtn), c.ad);
        EXPECT_EQ(Visible(panel->backMainWorldBtn), c.mainWorld);
        EXPECT_EQ(panel->couponNumTxt->text(), fmt::format("x{}", c.coupons));
    }
    Step(30);
    EXPECT_TRUE(panel->panelIsOpen);  // the repeated openings started one animation
}

TEST_F(CharacterDieTest, ARevivalWithoutACouponShowsTheTipAndKeepsThePanelOpen) {
    gameManager->gameData->reviveCouponNum = 0;
    gameManager->gameData->gameOnlineTime = 100;
    model->ShowPanel();
    Step(30);
    ASSERT_TRUE(Visible(panel->reviveBtn));
    Tap(CentreOf(panel->reviveBtn->gameObject()));
    game::TipsPanel* tips = game::TipsModel::Instance()->GetPanel();
    EXPECT_TRUE(tips->propNoEnougthPanel->activeSelf());
    EXPECT_EQ(tips->propNoEnoughTxt->text(), "复活券不足");
    Step(30);
    EXPECT_TRUE(panel->panelIsOpen);
    EXPECT_FALSE(panel->isClosing());
}

}  // namespace
}  // namespace gameui_test
