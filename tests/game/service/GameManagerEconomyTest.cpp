// The economy rules of the game-state service: coins, coupons and tickets through the bag, the
// colour tables, the egg draw, the challenge allowance, vibration, and a save with impossible values.

#include <limits>
#include <string>

#include "GameManagerFixture.h"
#include "engine/platform/Vibration.h"
#include "game/course/GradientDoor.h"
#include "game/ui/BagModel.h"

using game::BagItem;
using game::BagItemType;
using game::BagModel;
using game::GameManager;
using gamestate_test::GameManagerFixture;

namespace {

// Largest balance the purse can hold. The saturation rows start at or just below it, where a plain
// int addition would overflow.
constexpr int kMax = std::numeric_limits<int>::max();

// Holds the service and the bag side by side. Each test calls StartManager itself instead of a
// SetUp, so that a stored save or a set of doors can be put in place before the service starts and
// takes them in.
class GameManagerEconomy : public GameManagerFixture {
protected:
    /// The service and the bag, which hears the service's initialisation like in the game scene.
    void StartManager() {
        // Both components exist before the frame runs, so service and bag start up together in it.
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        bag = engine::GameObject::Create("BagModel")->AddComponent<BagModel>();
        engine.Frame(1.0f / 60);
    }

    int Saves() const { return saves; }
    // Call it after StartManager, since it needs the service to exist. Saves raised during
    // start-up are therefore not counted.
    void CountSaves() {
        manager->SaveGameDataEvent.AddListener(this, [this] { ++saves; });
    }
    // Every call makes a new mergeable entry, so adding and removing with it works only because
    // the bag matches props by kind and config index, not by pointer. The amount goes separately
    // to AddBagItem or RemoveBagItem.
    static std::shared_ptr<BagItem> Prop(int idx) { return std::make_shared<BagItem>(BagItemType::Prop, idx, true); }

    BagModel* bag = nullptr;
    int saves = 0;
};

TEST_F(GameManagerEconomy, CoinRules) {
    struct Case {
        const char* what;
        int held;
        bool spend;  // UseCoin, else AddCoin
        int amount;
        bool answer;
        int after;
        int saved;  // save requests raised
    };
    // A refused change raises no save, while spending 0 counts as a success and raises one. In the
    // saturation row kMax - 10 plus 100 must stop at kMax and not wrap to a negative balance.
    const Case cases[] = {
        {"spending exactly the balance leaves 0", 300, true, 300, true, 0, 1},
        {"spending more than held changes nothing", 300, true, 301, false, 300, 0},
        {"a negative spend is refused", 300, true, -50, false, 300, 0},
        {"spending nothing succeeds", 300, true, 0, true, 300, 1},
        {"adding", 300, false, 100, true, 400, 1},
        {"a negative gain is refused", 300, false, -100, true, 300, 0},
        {"adding saturates at the largest int", kMax - 10, false, 100, true, kMax, 1},
        {"adding to a full purse stays full", kMax, false, 1, true, kMax, 1},
    };
    StartManager();
    CountSaves();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The balance is written straight into the record, so the rows don't depend on each other
        // and the set-up raises no save of its own.
        manager->gameData->coinNum = c.held;
        const int savesBefore = Saves();
        // AddCoin gives no answer to check, so the comma expression supplies true. That is why the
        // refused gain of -100 also expects true and is judged by its balance and save count.
        const bool answer = c.spend ? manager->UseCoin(c.amount) : (manager->AddCoin(c.amount), true);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(manager->GetCoinNum(), c.after);
        // The counter runs on through all rows, so only the difference belongs to this one.
        EXPECT_EQ(Saves() - savesBefore, c.saved);
    }
    // Only the two negative rows log these refusals, once each.
    EXPECT_EQ(log.Count("花费金币数量 -50 无效（不能为负），金币不变"), 1);
    EXPECT_EQ(log.Count("增加金币数量 -100 无效（不能为负），金币不变"), 1);
}

TEST_F(GameManagerEconomy, CouponsAndTicketsAreSpentFromTheBagStackAndMirrored) {
    StartManager();
    bag->AddBagItem(Prop(BagModel::reviveCouponIdx), 2);
    bag->AddBagItem(Prop(BagModel::lotteryTicketIdx), 5);
    bag->AddBagItem(Prop(BagModel::lotteryTicketIdx), 2);
    EXPECT_EQ(manager->GetReviveCouponNum(), 2);
    EXPECT_EQ(manager->GetLotteryTicketNum(), 7);
    // Three additions give two stacks: the tickets merge as 5 + 2 = 7 and the coupons stay apart
    // at 2.
    ASSERT_EQ(bag->GetAllBagItemWithItemType(BagItemType::Prop)->size(), 2u) << "one stack per prop";

    EXPECT_TRUE(manager->UseReviveCoupon(1));
    EXPECT_EQ(bag->GetPropNum(BagModel::reviveCouponIdx), 1);
    EXPECT_EQ(manager->GetReviveCouponNum(), 1);
    // A spend is all or nothing: asking for 10 of 7 takes none, as the unchanged count below
    // shows.
    EXPECT_FALSE(manager->UseLotteryTicket(10)) << "fewer than asked";
    EXPECT_EQ(manager->GetLotteryTicketNum(), 7);
    EXPECT_TRUE(manager->UseLotteryTicket(7));
    EXPECT_EQ(manager->GetLotteryTicketNum(), 0);
    EXPECT_EQ(bag->GetPropNum(BagModel::lotteryTicketIdx), 0);

    // A counter gone stale (says 3, the bag holds 1) must not drive the stack negative.
    manager->gameData->reviveCouponNum = 3;
    // The counter alone would allow 2 of 3, but the stack of 1 decides. The refusal also resets
    // the counter to 1.
    EXPECT_FALSE(manager->UseReviveCoupon(2));
    EXPECT_EQ(bag->GetPropNum(BagModel::reviveCouponIdx), 1);
    EXPECT_EQ(manager->GetReviveCouponNum(), 1) << "the counter follows the stack again";
    // Subtracting a negative amount would add coupons, so it has to be refused.
    EXPECT_FALSE(manager->UseReviveCoupon(-1));
    EXPECT_EQ(bag->GetPropNum(BagModel::reviveCouponIdx), 1);

    // The save holds the bag as it is now.
    engine.Frame(1.0f / 60);
    const game::GameData stored = StoredRecord();
    // Only the coupon stack is left, because spending all 7 tickets removed theirs.
    ASSERT_EQ(stored.bagData.bagItemList.size(), 1u);
    EXPECT_EQ(stored.bagData.bagItemList[0]->num, 1);
    EXPECT_EQ(stored.reviveCouponNum, 1);
}

TEST_F(GameManagerEconomy, BagEntriesStackOrStandAloneAndRemovingTheLastClearsTheKind) {
    StartManager();
    // The last argument makes the egg non-mergeable, so an amount of 2 becomes two separate
    // entries of 1 each.
    bag->AddBagItem(std::make_shared<BagItem>(BagItemType::Egg, 1, false), 2);
    // This pointer is used again at the end, after props have come and gone, so it relies on the
    // egg list staying in place meanwhile.
    const auto* eggs = bag->GetAllBagItemWithItemType(BagItemType::Egg);
    ASSERT_TRUE(eggs);
    ASSERT_EQ(eggs->size(), 2u);
    EXPECT_EQ((*eggs)[0]->num, 1);
    EXPECT_NE((*eggs)[0], (*eggs)[1]);

    bag->AddBagItem(Prop(BagModel::energyPropIdx), 3);
    // Selected here so that removing the whole stack can be seen to clear the selection too.
    bag->SetSelectedBagItem(bag->GetAllBagItemWithItemType(BagItemType::Prop)->front());
    EXPECT_FALSE(bag->RemoveBagItem(Prop(BagModel::energyPropIdx), 4)) << "more than the stack";
    EXPECT_EQ(bag->GetPropNum(BagModel::energyPropIdx), 3);
    EXPECT_TRUE(bag->RemoveBagItem(Prop(BagModel::energyPropIdx), 3));
    // A kind with no entries answers null, not an empty list, so callers must check before using
    // the result.
    EXPECT_EQ(bag->GetAllBagItemWithItemType(BagItemType::Prop), nullptr) << "the kind leaves the bag";
    EXPECT_EQ(bag->GetSelectedBagItem(), nullptr);
    EXPECT_FALSE(bag->RemoveBagItem(Prop(BagModel::energyPropIdx), 1));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "背包不存在该物体 {itemType=0, configIdx=2, canMerge=true, num=0}"));

    EXPECT_TRUE(bag->RemoveBagItem((*eggs)[0], 1));
    EXPECT_EQ(bag->GetAllBagItemWithItemType(BagItemType::Egg)->size(), 1u);
    // Only the second egg remains in the record; the prop stack has left it as well.
    EXPECT_EQ(manager->gameData->bagData.bagItemList.size(), 1u) << "written back into the record";
}

TEST_F(GameManagerEconomy, ColourAndRarityTables) {
    // The table mixes two scales: 0.95 and 150 are both red, and 1 is red although 50 is only
    // green. Values up to 1 thus read as fractions and larger ones as percentages.
    const std::pair<float, const char*> property[] = {{50, "green"},   {0.95f, "red"}, {1, "red"},
                                                      {150, "red"},    {80, "purple"}, {0.6f, "blue"},
                                                      {0.2f, "white"}, {100, "red"},   {0.3f, "white"}};
    for (const auto& [value, colour] : property)
        EXPECT_EQ(GameManager::GetPropertyColor(value, "white"), colour) << value;
    // The second argument is the colour for the lowest band, so 0.1 gives back whatever the caller
    // passed.
    EXPECT_EQ(GameManager::GetPropertyColor(0.1f, "gray"), "gray");

    using E = GameManager::EggType;
    // The cast value 9 matches no rarity and must fall back to white.
    const std::pair<E, const char*> rarity[] = {{E::神话, "yellow"}, {E::传说, "red"},   {E::史诗, "purple"},
                                                {E::稀有, "green"},  {E::普通, "white"}, {static_cast<E>(9), "white"}};
    for (const auto& [type, colour] : rarity) EXPECT_EQ(GameManager::GetRarityColor(type), colour);

    // Smaller values are rarer. The edges matter most here: 0.1 still belongs to the first band,
    // and 0.6 already to the last.
    const std::pair<float, E> names[] = {{0.05f, E::神话}, {0.1f, E::神话}, {0.15f, E::传说},
                                         {0.2f, E::史诗},  // a stored 0.2f lies just above 0.2
                                         {0.4f, E::稀有},  {0.6f, E::普通}, {0.61f, E::普通}};
    for (const auto& [value, type] : names) EXPECT_EQ(GameManager::GetRarityName(value), type) << value;
}

TEST_F(GameManagerEconomy, TheEggDrawStaysInItsBandAndAnEmptyBandAnswersMinusOne) {
    StartManager();
    // The draw reads this table, so the test writes through the const reference to control which
    // bands hold eggs.
    auto& eggs = const_cast<std::vector<GameConfig::EggConfigInfoClass>&>(manager->GetAllEggConfig());
    ASSERT_GE(eggs.size(), 2u);
    for (auto& egg : eggs) egg.petRarity = 0.9f;  // only common eggs
    eggs[1].petRarity = 0.2f;                     // in the legendary band of the draw
    // Egg 1 is alone in its band, so each of the 20 random draws must return index 1.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(manager->GetRandowmEgg(GameManager::EggType::传说), 1);
    // Many eggs may share the common band, so the exact index is left open; it only has to be
    // valid and not the legendary one.
    const int common = manager->GetRandowmEgg(GameManager::EggType::普通);
    EXPECT_TRUE(common >= 0 && common != 1);
    // No egg is at or below 0.1 now. Callers must handle -1 before using the result as an index.
    EXPECT_EQ(manager->GetRandowmEgg(GameManager::EggType::神话), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "蛋表中没有稀有度 0 的蛋（0 < petRarity ≤ 0.1）"));
}

TEST_F(GameManagerEconomy, TheChallengeAllowanceIsSpentOnceAndSaved) {
    StartManager();
    manager->gameData->challengeWorldNum = 1;
    EXPECT_TRUE(manager->UseChallengeWorldNum());
    engine.Frame(1.0f / 60);
    EXPECT_EQ(StoredRecord().challengeWorldNum, 0) << "the entry reached the store";
    // The allowance went from 1 to 0, so a second entry is refused and the number doesn't drop
    // below 0.
    EXPECT_FALSE(manager->UseChallengeWorldNum());
    EXPECT_EQ(manager->GetChallengeWorldNum(), 0);
}

TEST_F(GameManagerEconomy, VibrationFollowsTheSetting) {
    StartManager();
    // The count is shared by the whole process, so vibrations from earlier tests must be cleared
    // first.
    engine::Vibration::ResetCount();
    // This one setting gates both the short and the long vibration, and switched off it also
    // silences their log lines.
    manager->gameData->settingData.vibrateShortIsOn = false;
    manager->VibrateShort();
    manager->VibrateLong();
    EXPECT_EQ(engine::Vibration::Count(), 0);
    EXPECT_FALSE(log.Contains("手机短震动") || log.Contains("手机长震动"));
    manager->gameData->settingData.vibrateShortIsOn = true;
    manager->VibrateShort();
    manager->VibrateLong();
    EXPECT_EQ(engine::Vibration::Count(), 2);
    EXPECT_EQ(log.Count("手机短震动"), 1);
    EXPECT_EQ(log.Count("手机长震动"), 1);
}

TEST_F(GameManagerEconomy, TimedPropsStackAndChangeTheRates) {
    StartManager();
    // The rates are read before any prop is used, as the baseline for the factors below.
    const float cost = manager->GetEnergyCostSpeed();
    const float ratio = manager->GetSpeedAddRatio();
    manager->gameData->energyPropRemainTime = 0;
    manager->gameData->speedAddPropRemainTime = 0;
    manager->UseEnergyProp();
    manager->UseEnergyProp();
    manager->UseSpeedAddProp();
    // Two uses add up to 240, so each gives 120 and the second extends the time instead of
    // restarting it. No frame runs in between, so nothing has counted down.
    EXPECT_FLOAT_EQ(manager->GetEnergyPropRemainTime(), 240);
    EXPECT_FLOAT_EQ(manager->GetSpeedAddPropRemainTime(), 60);
    // Using two props lengthens the effect but doesn't strengthen it: the cost is halved once, not
    // quartered.
    EXPECT_FLOAT_EQ(manager->GetEnergyCostSpeed(), cost * 0.5f);
    EXPECT_FLOAT_EQ(manager->GetSpeedAddRatio(), ratio * 1.2f);
}

TEST_F(GameManagerEconomy, ASaveWithImpossibleValuesIsTakenInMended) {
    // The save must be stored before StartManager, because the service takes it in while starting.
    prefs.SetString("GameData", SaveTextOf([](game::GameData& d) {
                        d.coinNum = -5;
                        d.reviveCouponNum = -2;
                        d.lotteryTicketNum = 4;  // but no ticket stack in the bag
                        d.characterData.maxEnergy = -10;
                        d.characterData.currentSkinIdx = 999;
                        d.characterData.currentWingIdx = 77;
                        auto unknown = std::make_shared<BagItem>(BagItemType::Pet, 500, false);
                        unknown->num = 1;
                        auto coupons = std::make_shared<BagItem>(BagItemType::Prop, 0, true);
                        coupons->num = 2;
                        auto empty = std::make_shared<BagItem>(BagItemType::Prop, 3, true);
                        empty->num = -1;
                        auto pet = std::make_shared<BagItem>(BagItemType::Pet, 0, false);
                        pet->num = 0;
                        // Four entries go in and two come out, in the same order: the coupons at
                        // index 0 and the known pet at index 1.
                        d.bagData.bagItemList = {unknown, coupons, empty, pet};
                    }));
    StartManager();
    const game::GameData& d = *manager->gameData;
    EXPECT_EQ(d.coinNum, 0);
    EXPECT_EQ(d.characterData.maxEnergy, manager->initData->characterData.maxEnergy) << "0 stamina would soft-lock play";
    EXPECT_EQ(d.characterData.currentSkinIdx, manager->initData->characterData.currentSkinIdx);
    // -1 stands for wearing no wings, so an unknown wing is taken off, whereas an unknown skin is
    // replaced by the initial one.
    EXPECT_EQ(d.characterData.currentWingIdx, -1);
    ASSERT_EQ(d.bagData.bagItemList.size(), 2u) << "the unknown pet and the empty stack are dropped";
    EXPECT_EQ(d.bagData.bagItemList[1]->itemType, BagItemType::Pet) << "a known pet is kept";
    // The pet was saved with 0 and is mended to 1, since a non-mergeable entry stands for a single
    // item. The prop stack of -1 is dropped instead.
    EXPECT_EQ(d.bagData.bagItemList[1]->num, 1);
    // The bag outranks both counters: -2 coupons become 2 from the stack, and 4 tickets become 0
    // because no stack backs them.
    EXPECT_EQ(d.reviveCouponNum, 2) << "the counter follows the stack";
    EXPECT_EQ(d.lotteryTicketNum, 0);
    EXPECT_EQ(bag->GetPropNum(BagModel::reviveCouponIdx), 2) << "the bag was built from the mended record";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "存档中的 coinNum 为 -5（不可能为负），已改为 0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "存档中的皮肤 999 不在皮肤表中，改穿初始皮肤 0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "存档中的翅膀 77 不在翅膀表中，改为不戴翅膀"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "存档中的背包物品（类型 2，配置 500，数量 1）无效，已移除"));
}

TEST_F(GameManagerEconomy, AnOrdinarySaveIsTakenInWithoutMending) {
    StartManager();
    // The mending warnings share this wording, so its absence shows that nothing was changed.
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find("存档中的"), std::string::npos) << line.text;
}

}  // namespace

namespace {

TEST_F(GameManagerEconomy, DoorIndicesThatDoNotRunFromZeroAreReportedAtCreationByName) {
    // Four doors need the indices 0 to 3 once each. Here 2 appears twice and 7 is out of range.
    const std::pair<const char*, int> doors[] = {{"DoorA", 0}, {"DoorB", 2}, {"DoorC", 2}, {"DoorD", 7}};
    // The doors must stand before StartManager, since the service checks their indices as it
    // starts.
    for (const auto& [name, idx] : doors)
        engine::GameObject::Create(name)->AddComponent<game::GradientDoor>()->doorIdx = idx;
    StartManager();
    // The count is the number of doors, not the highest index plus one, which would be 8.
    EXPECT_EQ(manager->GetAllCheckPointNum(), 4);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "检查点门的 doorIdx 必须是 0 到 3 各一个（进度条按它放标记）： DoorB 与 DoorC（doorIdx 都是 2） "
                     "DoorD（doorIdx 7 不在 0..3 内）"));
}

TEST_F(GameManagerEconomy, WellNumberedDoorsReportNothing) {
    // Created out of order on purpose: only the set of indices matters, not the order of creation.
    for (int i : {2, 0, 1}) engine::GameObject::Create("Door")->AddComponent<game::GradientDoor>()->doorIdx = i;
    StartManager();
    EXPECT_EQ(manager->GetAllCheckPointNum(), 3);
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find("doorIdx"), std::string::npos) << line.text;
}

}  // namespace
