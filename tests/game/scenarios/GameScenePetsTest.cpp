// The shipped game scene's pet screen and chests: what the pet panel shows and offers from a
// machine and from the bag, the follow limit's refusals, and chests that pay once per opening.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ShippedGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/player/MyCharacterController.h"
#include "game/service/GameManager.h"
#include "game/state/EggType.h"
#include "game/ui/BagModel.h"
#include "game/ui/MainUIHUDModel.h"
#include "game/ui/MainUIHUDPanel.h"
#include "game/ui/PetModel.h"
#include "game/ui/Reward_AddFollowNumModel.h"
#include "game/ui/TipsModel.h"
#include "game/ui/TipsPanel.h"
#include "game/world/Chest.h"

namespace {

using namespace game;
// Drives the pet panel and the chests through their own entry points and reads the outcome from
// the panel texts, the tips, the bag and the game manager. The first fixture loads the scene and
// keeps pointers to the manager, the models and the panels; the chest fixture builds on it and
// adds clicks made through the player. Pet tests put entries in the bag, open the panel for one of
// them and then switch its follow toggle or call its events. Frames are run after an opening or a
// click, before its outcome is read.
constexpr float kFrame = 1.0f / 60;

class GameScenePets : public ShippedGameScene {
protected:
    GameScenePets() : ShippedGameScene({1280, 720}) {
        // EXPECT is used because the ASSERT macros return from the function and cannot stand in a
        // constructor. A failed load therefore carries on, which is why the lookups below tolerate
        // a missing model and the pet tests first assert the panel.
        EXPECT_TRUE(engine.LoadSceneNow(1));
        engine.RunFrames(5, kFrame);
        gm = GameManager::Instance();
        bag = BagModel::Instance();
        pets = PetModel::Instance();
        panel = pets ? pets->GetPanel() : nullptr;
        tips = TipsModel::Instance() ? TipsModel::Instance()->GetPanel() : nullptr;
    }

    std::shared_ptr<BagItem> AddPet(int idx) {
        bag->AddBagItem(std::make_shared<BagItem>(BagItemType::Pet, idx, false), 1);
        // Returns the entry at the end of the bag's own pet list, so this relies on new pets being
        // appended. Tests compare that pointer later to tell which pet was left.
        const auto* pets = bag->GetAllBagItemWithItemType(BagItemType::Pet);
        return pets && !pets->empty() ? pets->back() : nullptr;
    }
    /// Opens the panel as the bag's details button does for `entry`.
    void OpenFromBag(const std::shared_ptr<BagItem>& entry) {
        // The selection has to come first: Show receives only the row and two flags, which cannot
        // tell two pets of the same row apart.
        bag->SetSelectedBagItem(entry);
        pets->Show(entry->configIdx, true, entry->isPetAndFollow);
        engine.RunFrames(30, kFrame);
    }
    // Looks at the object's own active flag and ignores its parents, so it answers whether the
    // panel switched this control on. A null component counts as hidden.
    bool Visible(engine::Component* c) const { return c && c->gameObject()->activeSelf(); }
    std::string FollowTip() const { return tips->petFollowTxt->text(); }
    std::string SuccessTip() const { return tips->successInfo->text(); }

    GameManager* gm = nullptr;
    BagModel* bag = nullptr;
    PetModel* pets = nullptr;
    PetPanel* panel = nullptr;
    TipsPanel* tips = nullptr;
};

TEST_F(GameScenePets, ThePanelShowsBonusesInPercentAndTheRightButtonsForMachineAndBag) {
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(gm->petData, nullptr);
    // Row 7's speed bonus is 0.15; row 0's jump bonus is set to 0 for the white zero.
    auto table = std::make_shared<GameConfig::PetConfig_SO>(*gm->petData);  // the cached asset stays as shipped
    table->list[0].jumpBuff = 0;
    gm->petData = table;
    struct Case { int row; bool inBag; const char* speed; const char* jump; };
    // The two cases also cover both origins. Row 7 comes from a machine, so adding to the bag is
    // offered and following is not; row 0 comes from the bag and has it the other way round.
    // Release is offered in both.
    for (const Case& c : {Case{7, false, "速度加成：<color=white>15%</color>", "跳跃加成：<color=white>10%</color>"},
                          Case{0, true, "速度加成：<color=white>2%</color>", "跳跃加成：<color=white>0%</color>"}}) {
        pets->Show(c.row, c.inBag, false);
        engine.RunFrames(30, kFrame);
        EXPECT_EQ(panel->speedBuffTxt->text(), c.speed);
        EXPECT_EQ(panel->jumpBuffTxt->text(), c.jump);
        EXPECT_EQ(panel->petNameTxt->text(), gm->petData->list[static_cast<size_t>(c.row)].petName);
        EXPECT_EQ(panel->petDescriptionTxt->text().rfind("稀有度：<color=", 0), 0u) << panel->petDescriptionTxt->text();
        EXPECT_EQ(Visible(panel->addBagBtn.get()), !c.inBag);
        EXPECT_TRUE(Visible(panel->releaseBtn.get()));
        EXPECT_EQ(Visible(panel->followToggle.get()), c.inBag);
        EXPECT_EQ(panel->followText->text(), "跟随");
    }
    // With no waiting pet in any machine, add-to-bag and release from a machine do nothing.
    const size_t before = gm->GetBagData()->bagItemList.size();
    pets->Show(3, false, false);
    engine.RunFrames(30, kFrame);
    panel->AddPetToBagEvent();
    panel->ReleasePetEvent();
    EXPECT_EQ(gm->GetBagData()->bagItemList.size(), before);
}

TEST_F(GameScenePets, FollowingFromTheBagRespectsTheLimitAndReleaseTakesTheBonusAway) {
    ASSERT_NE(panel, nullptr);
    auto first = AddPet(5), second = AddPet(6);
    ASSERT_TRUE(first && second);
    OpenFromBag(first);
    MainUIHUDPanel* hud = MainUIHUDModel::Instance()->GetPanel();
    const std::string jumpBefore = hud->characterJumpTxt->text();
    // SetIsOn notifies the panel, and no frame runs before the checks below, so the follow, the
    // HUD figure, the label and the tip must all be updated within this call.
    panel->followToggle->SetIsOn(true);
    EXPECT_TRUE(first->isPetAndFollow);
    EXPECT_NE(hud->characterJumpTxt->text(), jumpBefore) << "the HUD's jump figure rises with the pet";
    EXPECT_EQ(panel->followText->text(), "已跟随");
    EXPECT_EQ(FollowTip(), "跟随成功1/1");
    EXPECT_GT(gm->GetSpeedBuff(), 0.0f);

    // The limit of one: key 2, the offer opens, and the switch goes back off.
    OpenFromBag(second);
    // The first pet still fills the single place, so this attempt is refused and the tip keeps the
    // count at 1/1.
    panel->followToggle->SetIsOn(true);
    EXPECT_FALSE(second->isPetAndFollow);
    EXPECT_FALSE(panel->followToggle->isOn());
    EXPECT_EQ(FollowTip(), "已达最大跟随数量1/1");
    Reward_AddFollowNumPanel* offer = Reward_AddFollowNumModel::Instance()->GetPanel();
    ASSERT_NE(offer, nullptr);
    engine.RunFrames(30, kFrame);
    EXPECT_TRUE(offer->panelIsOpen);
    offer->CloseBtnEvent();
    engine.RunFrames(30, kFrame);

    // The panel acts on the entry it was opened for, even when the bag selects another meanwhile.
    OpenFromBag(first);
    bag->SetSelectedBagItem(second);
    panel->ReleasePetEvent();
    EXPECT_FALSE(first->isPetAndFollow);
    // Releasing a pet that follows must end the follow as well as remove the entry. It was the
    // only follower, so the count and the speed bonus both return to zero, and the bag is left
    // with the second pet.
    EXPECT_EQ(gm->GetCurrentFollowNum(), 0);
    EXPECT_FLOAT_EQ(gm->petSpeedBuff, 0.0f);
    const auto* left = bag->GetAllBagItemWithItemType(BagItemType::Pet);
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(left->size(), 1u);
    EXPECT_EQ(left->front(), second);
}

TEST_F(GameScenePets, AtTheCeilingAFailedFollowShowsKeyTwoAndNoOffer) {
    ASSERT_NE(panel, nullptr);
    // One upgrade lifts the limit from the 1 seen in the test above to 3. Three of the four pets
    // then fill it through the manager directly, and only the fourth goes through the panel's
    // toggle.
    gm->UpgrateMaxFollowNum();
    std::vector<std::shared_ptr<BagItem>> entries;
    for (int row : {1, 2, 3, 4}) entries.push_back(AddPet(row));
    for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(gm->AddFollowPet(entries[i]));
    OpenFromBag(entries[3]);
    panel->followToggle->SetIsOn(true);
    EXPECT_EQ(FollowTip(), "已达最大跟随数量3/3");
    engine.RunFrames(30, kFrame);
    // The frames before this check give an offer time to appear, so one that opened late would
    // still be caught.
    EXPECT_FALSE(Reward_AddFollowNumModel::Instance()->GetPanel()->gameObject()->activeSelf());

    // Turning off a pet that does not follow: key 3 and the switch back on.
    panel->followToggle->SetIsOnWithoutNotify(true);
    panel->FollowBtnEvent(false);
    EXPECT_EQ(FollowTip(), "取消跟随失败3/3");
    EXPECT_TRUE(panel->followToggle->isOn());
}

class GameSceneChests : public GameScenePets {
protected:
    std::vector<Chest*> Chests() const {
        std::vector<Chest*> out;
        engine::GameObject::FindObjectsOfType(out);
        return out;
    }
    // Finds a chest by the name of its parent, so 3 matches the chest under "ChestAnchor3". Every
    // chest must therefore have a parent, and null is returned when no name fits, which callers
    // assert against.
    Chest* Numbered(int i) const {
        for (Chest* c : Chests())
            if (c->transform()->parent()->gameObject()->name() == "ChestAnchor" + std::to_string(i)) return c;
        return nullptr;
    }
    // Clicks once and then extraTaps more times, five frames apart: with 2 the clicks fall at
    // frames 0, 5 and 10. Another 90 frames, 1.5 seconds, pass before the caller reads the reward.
    void Open(Chest* chest, int extraTaps) {
        gm->player->ClickChestEvent(chest);
        for (int i = 0; i < extraTaps; ++i) {
            engine.RunFrames(5, kFrame);
            gm->player->ClickChestEvent(chest);
        }
        engine.RunFrames(90, kFrame);
    }
};

TEST_F(GameSceneChests, FiveChestsStandOnTheirAnchorsPlacesAndACoinChestPaysOncePerOpening) {
    ASSERT_EQ(Chests().size(), 5u);
    EXPECT_EQ(gm->chests.size(), 5u);
    for (Chest* chest : Chests()) {
        ASSERT_FALSE(chest->refreshPoints.empty()) << chest->transform()->parent()->gameObject()->name();
        bool onAPoint = false;
        for (const auto& point : chest->refreshPoints)
            onAPoint = onAPoint || engine::Distance(point->position(), chest->transform()->position()) < 1e-3f;
        EXPECT_TRUE(onAPoint) << "refreshed at start-up onto one of its places";
        EXPECT_GT(chest->animLength, 0.0f);
    }
    Chest* coins = Numbered(1);
    ASSERT_NE(coins, nullptr);
    const int before = gm->GetCoinNum();
    // Three clicks in all must pay 100 coins once, not 300.
    Open(coins, 2);  // taps during the opening
    EXPECT_EQ(gm->GetCoinNum(), before + 100);
    EXPECT_EQ(SuccessTip(), "获得金币x100");
    Open(coins, 0);  // an open chest pays no more
    EXPECT_EQ(gm->GetCoinNum(), before + 100);

    // The restart has to close the chest again, otherwise the next click would pay nothing, like
    // the one just before.
    gm->ReStartCharacter();
    EXPECT_FALSE(coins->IsOpened());
    Open(coins, 0);
    EXPECT_EQ(gm->GetCoinNum(), before + 200) << "after the restart it is closed and pays again";
}

TEST_F(GameSceneChests, AnEpicEggChestGivesAnEggOfThatBandAndAFixedChestKeepsItsPlace) {
    Chest* chest = Numbered(3);
    ASSERT_NE(chest, nullptr);
    // Turning the random reward off and setting both types makes the outcome predictable; this
    // must happen before the chest is opened.
    chest->isRandomRewardType = false;
    chest->rewardType = RewardType::宠物蛋;
    chest->eggType = EggType::史诗;
    const size_t before = gm->GetBagData()->bagItemList.size();
    Open(chest, 0);
    ASSERT_EQ(gm->GetBagData()->bagItemList.size(), before + 1);
    const BagItem& egg = *gm->GetBagData()->bagItemList.back();
    EXPECT_EQ(egg.itemType, BagItemType::Egg);
    // Checks the rarity band instead of one particular egg, so any egg of that band is accepted.
    EXPECT_TRUE(EggRarityBand(EggType::史诗).Contains(gm->GetEggConfigInfoByIndex(egg.configIdx)->petRarity));
    EXPECT_EQ(SuccessTip(), "获得史诗宠物蛋x1");

    Chest* fixed = Numbered(4);
    ASSERT_NE(fixed, nullptr);
    ASSERT_TRUE(fixed->isFixedPos);
    const engine::Vector3 place = fixed->transform()->position();
    // A chest that does move could land on the same place once by chance, so several restarts are
    // tried. The comparison is exact, unlike the tolerance used for refresh points, because a
    // fixed chest should not be moved at all.
    for (int i = 0; i < 5; ++i) {
        gm->ReStartCharacter();
        EXPECT_EQ(fixed->transform()->position(), place);
    }
}

}  // namespace
