// The bag screen from its shipped prefab: stacks and single entries in the grid, tabs and the
// selection, the count controls, throwing away and using props.

#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/GameDefine.h"
#include "game/core/PoolManger.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/PetConfig_SO.h"
#include "game/state/PropConfig_SO.h"
#include "game/state/RegisterStateDataTypes.h"
#include "game/ui/BagItemUI.h"
#include "game/ui/BagModel.h"
#include "game/ui/BagPanel.h"
#include "game/ui/TipsModel.h"
#include "game/ui/TipsPanel.h"

namespace gameui_test {
namespace {

using game::BagItem;
using game::BagItemType;
using game::BagModel;
using game::BagPanel;

// Drives the bag screen loaded from its prefab, mostly by tapping the centres of its widgets, and
// checks the panel, the model and the saved item list against each other. The fixture sets up the
// game state, the config tables and the pool of entry widgets before it loads the panel, and lets
// the model read the save last. Tests add entries through the model, which updates the saved list
// and, while the bag is open, the grid. Widgets are looked up in the grid again whenever they are
// needed, because the entries there change.
class BagTest : public UiGameTest {
protected:
    BagTest() {
        game::RegisterStateDataTypes();
        // A fixed seed keeps random draws the same from run to run.
        engine::Random::InitState(99);
        engine::GameObject::Create("GameDefine")->AddComponent<game::GameDefine>();
        AddGameState();
        gameManager->propData = engine::Resources::Load<GameConfig::PropConfig_SO>("Config/PropConfig");
        gameManager->eggData = engine::Resources::Load<GameConfig::EggConfig_SO>("Config/EggConfig");
        gameManager->petData = engine::Resources::Load<GameConfig::PetConfig_SO>("Config/PetConfig");
        engine::GameObject* poolObject = engine::GameObject::Create("PoolManger");
        // The object stays inactive while the pool's size and prefab list are filled in, so that
        // they are in place when it is activated.
        poolObject->SetActive(false);
        auto* pool = poolObject->AddComponent<game::PoolManger>();
        pool->num = 3;
        pool->poolsConfigList = {
            {game::PoolType::背包UI物品, engine::Resources::Load<engine::Prefab>("Prefab/UI/BagItem")}};
        poolObject->SetActive(true);
        LoadPrefab("Prefab/UI/Bag");
        bag = BagModel::Instance();
        // The model can be missing if the prefab did not load. The null is carried along here and
        // reported in SetUp.
        panel = bag ? bag->GetPanel() : nullptr;
        Step();
        if (bag) bag->InitBagData();
    }
    // Fatal assertions cannot be used in a constructor. Failing here keeps the test body from
    // running with null pointers.
    void SetUp() override {
        ASSERT_NE(bag, nullptr);
        ASSERT_NE(panel, nullptr);
    }
    // The last argument decides whether entries merge: props pile up in one entry, while eggs,
    // below, stay apart.
    static std::shared_ptr<BagItem> Prop(int idx) { return std::make_shared<BagItem>(BagItemType::Prop, idx, true); }
    static std::shared_ptr<BagItem> Egg(int idx) { return std::make_shared<BagItem>(BagItemType::Egg, idx, false); }
    void Open() {
        bag->ShowPanel();
        Step(30);
    }
    /// The entry widgets now in the grid, in order.
    std::vector<game::BagItemUI*> Widgets() const {
        std::vector<game::BagItemUI*> out;
        engine::Transform* grid = panel->bagItemParent.get();
        // Children without an entry component are passed over, so an index into the result need
        // not be a child index.
        for (int i = 0; i < grid->childCount(); ++i)
            if (auto* w = grid->GetChild(i)->gameObject()->GetComponent<game::BagItemUI>()) out.push_back(w);
        return out;
    }
    // The name must be that of an object under Card/Tabs; the result of Find is used without a
    // check.
    game::BagTabItemUI* Tab(const char* name) const {
        return panel->transform()
            ->Find(std::string("Card/Tabs/") + name)
            ->gameObject()
            ->GetComponent<game::BagTabItemUI>();
    }
    // Looks at the whole chain of parents, so a button also counts as hidden when the object
    // around it, or the bag itself, is hidden.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeInHierarchy(); }
    void Press(const engine::Ref<engine::Button>& b) { Tap(CentreOf(b->gameObject())); }

    BagModel* bag = nullptr;
    BagPanel* panel = nullptr;
};

TEST_F(BagTest, StacksGrowOneEntryWhileEggsAreOneEntryEachAndTheGridShowsBoth) {
    Open();
    bag->AddBagItem(Prop(BagModel::lotteryTicketIdx), 5);
    // A separate object of the same kind and row still joins the first stack: 5 + 2 = 7 in one
    // entry.
    bag->AddBagItem(Prop(BagModel::lotteryTicketIdx), 2);
    EXPECT_EQ(gameManager->GetLotteryTicketNum(), 7);
    ASSERT_EQ(Widgets().size(), 1u) << "the open prop tab follows every change";
    EXPECT_EQ(Widgets()[0]->bagItem->num, 7);
    EXPECT_TRUE(Widgets()[0]->numObject->activeSelf());
    EXPECT_EQ(Widgets()[0]->numTxt->text(), "7");
    EXPECT_NE(Widgets()[0]->itemImg->sprite, nullptr) << "the prop's icon";

    // One item added with a count of 2 becomes two entries of 1 each. They must be distinct
    // objects, as checked below, or a change to one egg would also change the other.
    bag->AddBagItem(Egg(3), 2);
    Tap(CentreOf(Tab("EggTab")->gameObject()));
    Step(2);
    EXPECT_EQ(bag->GetSelectedBagTabItem(), Tab("EggTab"));
    const auto eggs = Widgets();
    ASSERT_EQ(eggs.size(), 2u);
    for (game::BagItemUI* w : eggs) {
        EXPECT_EQ(w->bagItem->num, 1);
        EXPECT_FALSE(w->numObject->activeSelf()) << "no count on a single entry";
    }
    EXPECT_NE(eggs[0]->bagItem, eggs[1]->bagItem);
    EXPECT_EQ(gameManager->GetBagData()->bagItemList.size(), 3u) << "one ticket stack and two eggs in the save";
}

TEST_F(BagTest, TheSelectionFillsTheDescriptionAndOnlyTheButtonsThatApply) {
    // One entry for each set of buttons: a prop that is not used from the bag, a prop that is, an
    // egg and a pet. The props come first because the bag opens on their tab.
    bag->AddBagItem(Prop(BagModel::reviveCouponIdx), 1);
    bag->AddBagItem(Prop(BagModel::speedAddPropIdx), 1);
    bag->AddBagItem(Egg(0), 1);
    bag->AddBagItem(std::make_shared<BagItem>(BagItemType::Pet, 1, false), 1);
    Open();
    EXPECT_EQ(panel->tipContextTxt->text(), "") << "nothing selected when the bag opens";
    EXPECT_FALSE(Shown(panel->useBtn) || Shown(panel->disposeBtn) || Shown(panel->detailInfoBtn));

    Tap(CentreOf(Widgets()[0]->gameObject()));  // the revive coupon: not used from the bag
    EXPECT_EQ(bag->GetSelectedBagItem()->configIdx, BagModel::reviveCouponIdx);
    EXPECT_EQ(panel->tipContextTxt->text(), gameManager->GetPropConfigInfoByIndex(0)->description);
    EXPECT_FALSE(Shown(panel->useBtn));
    EXPECT_TRUE(Shown(panel->disposeBtn));
    EXPECT_TRUE(panel->numInputObj->activeSelf());
    Tap(CentreOf(Widgets()[1]->gameObject()));  // the speed potion
    EXPECT_TRUE(Shown(panel->useBtn));

    Tap(CentreOf(Tab("EggTab")->gameObject()));
    EXPECT_EQ(bag->GetSelectedBagItem(), nullptr) << "a new tab clears the selection";
    Tap(CentreOf(Widgets()[0]->gameObject()));
    const auto* egg = gameManager->GetEggConfigInfoByIndex(0);  // petRarity 1: common
    // An egg shows its coloured rarity word before its name, whereas a prop shows its description
    // and a pet its bare name.
    EXPECT_EQ(panel->tipContextTxt->text(), "<color=white>普通</color>·" + egg->eggName);
    EXPECT_FALSE(Shown(panel->useBtn) || Shown(panel->detailInfoBtn));
    EXPECT_TRUE(Shown(panel->disposeBtn));

    Tap(CentreOf(Tab("PetTab")->gameObject()));
    Tap(CentreOf(Widgets()[0]->gameObject()));
    EXPECT_EQ(panel->tipContextTxt->text(), gameManager->GetPetConfigInfoByIndex(1)->petName);
    EXPECT_TRUE(Shown(panel->detailInfoBtn));
    // A pet can neither be used nor thrown away from here, so the count controls are hidden with
    // the buttons.
    EXPECT_FALSE(Shown(panel->disposeBtn) || Shown(panel->useBtn) || panel->numInputObj->activeSelf());
}

TEST_F(BagTest, ThrowingAwayAllThreeRemovesTheEntryAndTheSelection) {
    bag->AddBagItem(Prop(BagModel::energyPropIdx), 3);
    Open();
    Tap(CentreOf(Widgets()[0]->gameObject()));
    // The count starts at 1, so four presses would reach 5 without the limit of the entry's 3.
    for (int i = 0; i < 4; ++i) Press(panel->addNumBtn);
    EXPECT_EQ(panel->inputNum, 3) << "the count stops at the entry's count";
    Press(panel->disposeBtn);
    EXPECT_EQ(bag->GetSelectedBagItem(), nullptr);
    // A kind without entries gives a null pointer, not an empty list, so callers have to test the
    // pointer first.
    EXPECT_EQ(bag->GetAllBagItemWithItemType(BagItemType::Prop), nullptr) << "no prop left: the kind leaves the map";
    EXPECT_TRUE(Widgets().empty());
    EXPECT_FALSE(Shown(panel->disposeBtn));
    EXPECT_EQ(panel->inputNum, 1);
    EXPECT_TRUE(gameManager->GetBagData()->bagItemList.empty());
}

TEST_F(BagTest, ThrowingAwaySomeKeepsTheSelectionAndANewSelectionStartsAtOne) {
    bag->AddBagItem(Prop(BagModel::reviveCouponIdx), 5);
    bag->AddBagItem(Prop(BagModel::energyPropIdx), 4);
    Open();
    Tap(CentreOf(Widgets()[0]->gameObject()));
    // From 1 to 2, so two of the five coupons are thrown away and three are left.
    Press(panel->addNumBtn);
    Press(panel->disposeBtn);
    EXPECT_EQ(gameManager->GetReviveCouponNum(), 3);
    ASSERT_NE(bag->GetSelectedBagItem(), nullptr);
    EXPECT_EQ(bag->GetSelectedBagItem()->num, 3);

    // Three coupons remain, so 3 is the highest count the presses can reach.
    Press(panel->addNumBtn);
    Press(panel->addNumBtn);
    EXPECT_EQ(panel->inputNum, 3);
    // Had the count of 3 carried over to this entry, the next press would throw away three of the
    // four potions and leave 1. Starting again at 1 leaves 3.
    Tap(CentreOf(Widgets()[1]->gameObject()));
    EXPECT_EQ(panel->inputNum, 1);
    EXPECT_EQ(panel->numInputField->text(), "1");
    Press(panel->disposeBtn);
    EXPECT_EQ(bag->GetPropNum(BagModel::energyPropIdx), 3);
}

TEST_F(BagTest, TheCountFieldReadsNumbersWithinTheEntryAndAnythingElseAsOne) {
    struct Case {
        const char* typed;
        int max;
        int expected;
    };
    // A number above the entry's count is cut to it, so 99 becomes 4. Text that is not wholly a
    // number gives 1, as "3x" does, and so does one too large for an int: it falls back to 1, not
    // to the maximum.
    for (const Case& c : {Case{"0", 4, 1}, Case{"-3", 4, 1}, Case{"ab", 4, 1}, Case{"", 4, 1}, Case{"99", 4, 4},
                          Case{"2", 4, 2}, Case{"3x", 4, 1}, Case{"99999999999", 4, 1}})
        EXPECT_EQ(BagPanel::ParseInputNum(c.typed, c.max), c.expected) << c.typed;

    bag->AddBagItem(Prop(BagModel::energyPropIdx), 4);
    Open();
    Tap(CentreOf(Widgets()[0]->gameObject()));
    // The end of editing is raised directly, without typing. The handler must also write the
    // accepted number back, so that the field shows 4 and not 99.
    panel->numInputField->onEndEdit.Invoke("99");
    EXPECT_EQ(panel->inputNum, 4);
    EXPECT_EQ(panel->numInputField->text(), "4");
    panel->numInputField->onEndEdit.Invoke("-3");
    EXPECT_EQ(panel->inputNum, 1);
}

TEST_F(BagTest, UsingPropsRunsTheirTimersSaysSoAndTheCouponIsNotUsedHere) {
    LoadPrefab("Prefab/UI/Tips");
    Step();
    // Reads the text anew at each call, so it gives the latest message. It needs the tips prefab
    // loaded above.
    auto tip = [] { return game::TipsModel::Instance()->GetPanel()->successInfo->text(); };
    bag->AddBagItem(Prop(BagModel::reviveCouponIdx), 2);
    bag->AddBagItem(Prop(BagModel::speedAddPropIdx), 2);
    bag->AddBagItem(Prop(BagModel::energyPropIdx), 1);
    Open();
    // Nothing selected: the buttons do nothing (they are hidden, and a call changes nothing either).
    panel->UseBtnEvent();
    panel->DisposeBtnEvent();
    EXPECT_EQ(gameManager->GetBagData()->bagItemList.size(), 3u);

    // The time is compared with its value before use, so the test holds whatever time was already
    // left.
    const float speedBefore = gameManager->GetSpeedAddPropRemainTime();
    Tap(CentreOf(Widgets()[1]->gameObject()));
    Press(panel->useBtn);
    EXPECT_FLOAT_EQ(gameManager->GetSpeedAddPropRemainTime(), speedBefore + 60);
    EXPECT_EQ(bag->GetPropNum(BagModel::speedAddPropIdx), 1);
    EXPECT_EQ(tip(), "速度药剂已生效，持续60秒");

    const float energyBefore = gameManager->GetEnergyPropRemainTime();
    // One speed potion is left, so its entry stays in the grid and the energy potion is still the
    // third.
    Tap(CentreOf(Widgets()[2]->gameObject()));
    Press(panel->useBtn);
    EXPECT_FLOAT_EQ(gameManager->GetEnergyPropRemainTime(), energyBefore + 120);
    EXPECT_EQ(bag->GetPropNum(BagModel::energyPropIdx), 0);
    EXPECT_EQ(tip(), "体力药剂已生效，持续120秒");
    // That was the last energy potion; its entry is gone, and the selection must not keep pointing
    // to it.
    EXPECT_EQ(bag->GetSelectedBagItem(), nullptr);

    // The coupon is now the first prop. Its use button is hidden, so the selection event and the
    // handler are called directly to show that the handler itself refuses.
    bag->selectedBagItemEvent.Invoke(bag->GetAllBagItemWithItemType(BagItemType::Prop)->front());
    panel->UseBtnEvent();
    EXPECT_EQ(gameManager->GetReviveCouponNum(), 2) << "coupons are spent by the death screen";
}

TEST_F(BagTest, ATabWithNothingInItSaysSoAndTheWordsGoWithTheFirstEntry) {
    // The text must be assigned in the prefab; the checks below read through it.
    ASSERT_NE(panel->emptyTxt.get(), nullptr);
    Open();
    EXPECT_TRUE(panel->emptyTxt->gameObject()->activeInHierarchy());
    EXPECT_EQ(panel->emptyTxt->text(), "暂时没有道具");
    Tap(CentreOf(Tab("EggTab")->gameObject()));
    Step(2);
    EXPECT_EQ(panel->emptyTxt->text(), "暂时没有宠物蛋");
    // Added while the egg tab is open: the words must go and the entry must appear at once,
    // without a further step.
    bag->AddBagItem(Egg(0), 1);
    EXPECT_FALSE(panel->emptyTxt->gameObject()->activeInHierarchy());
    EXPECT_EQ(Widgets().size(), 1u);
    Tap(CentreOf(Tab("PetTab")->gameObject()));
    Step(2);
    EXPECT_TRUE(panel->emptyTxt->gameObject()->activeInHierarchy());
    EXPECT_EQ(panel->emptyTxt->text(), "暂时没有宠物");
}

TEST_F(BagTest, AnEntryWithoutATableRowStaysSavedButIsNotShown) {
    // The saved list is filled directly, past AddBagItem, to stand for a save that names prop row
    // 42, which the table does not have.
    auto& list = gameManager->GetBagData()->bagItemList;
    list = {std::make_shared<BagItem>(BagItemType::Prop, 42, true),
            std::make_shared<BagItem>(BagItemType::Prop, 2, true)};
    list[0]->num = 3;
    list[1]->num = 1;
    // The fixture has already read the empty save, so the model must read the new list before the
    // bag opens.
    bag->InitBagData();
    Open();
    ASSERT_EQ(Widgets().size(), 1u);
    EXPECT_EQ(Widgets()[0]->bagItem->configIdx, 2);
    // The warning spells out all fields of the entry, so that it can be found in the save.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "背包物品 {itemType=0, configIdx=42, canMerge=true, num=3} 在配置表中不存在，不显示"));
    // Joins the stack of row 2, so the size stays 2: that stack and the entry that is not shown.
    // Writing the bag after a change must not lose the latter.
    bag->AddBagItem(Prop(2), 1);
    EXPECT_EQ(gameManager->GetBagData()->bagItemList.size(), 2u) << "kept in the save";
}

TEST_F(BagTest, TheCloseButtonHidesTheBag) {
    Open();
    Press(panel->closeBtn);
    // The panel is given 30 steps to close before its object is expected to be inactive.
    Step(30);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->panelIsOpen);
}

}  // namespace
}  // namespace gameui_test
