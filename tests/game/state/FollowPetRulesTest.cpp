// The follow list's rules: the binding's cap and row check, the refusals of add and remove.

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "game/state/BagData.h"
#include "game/state/FollowPetRules.h"

namespace {

using namespace game;

// Builds a bag entry whose follow flag is already set or clear, the way a loaded save would hold
// it.
std::shared_ptr<BagItem> Pet(int idx, bool follows) {
    auto item = std::make_shared<BagItem>(BagItemType::Pet, idx, false);
    item->num = 1;
    item->isPetAndFollow = follows;
    return item;
}

// Rows 0 to 9 exist, so pets 42 and 77 below are the ones without a row.
const FollowPetRules::RowExists kRowsBelow10 = [](int idx) { return idx >= 0 && idx < 10; };

TEST(FollowPetRulesTest, BindingKeepsFlaggedPetsInBagOrderUpToTheLimitAndClearsTheRest) {
    engine::ScopedLogCapture log;
    BagData bag;
    // With a limit of 2, pet 1 takes the first place, 2 is not flagged, and 42 is dropped without
    // using up a place. Pet 3 therefore gets the second place and 4 is over the limit.
    bag.bagItemList = {Pet(1, true), Pet(2, false), Pet(42, true), Pet(3, true), Pet(4, true)};
    FollowPetRules::List list;
    // The result tells whether a flag in the bag had to be cleared, not whether pets were found.
    EXPECT_TRUE(FollowPetRules::CollectFromBag(bag, 2, kRowsBelow10, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->configIdx, 1);
    EXPECT_EQ(list[1]->configIdx, 3);
    EXPECT_FALSE(bag.bagItemList[2]->isPetAndFollow) << "a missing row cannot follow";
    EXPECT_FALSE(bag.bagItemList[4]->isPetAndFollow) << "no place in the formation";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "背包里跟随的宠物 42 没有配置：取消它的跟随"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "跟随的宠物超过上限 2：宠物 4 取消跟随"));

    // Read again, the mended bag changes nothing.
    EXPECT_FALSE(FollowPetRules::CollectFromBag(bag, 2, kRowsBelow10, list));
    // Still two and not four: the list is rebuilt on each call instead of being appended to.
    EXPECT_EQ(list.size(), 2u);
}

TEST(FollowPetRulesTest, AddAndRemoveRefuseWhatWouldBreakTheList) {
    engine::ScopedLogCapture log;
    FollowPetRules::List list;
    auto a = Pet(1, false), b = Pet(2, false), missing = Pet(77, false);
    auto prop = std::make_shared<BagItem>(BagItemType::Prop, 1, true);
    EXPECT_EQ(FollowPetRules::Add(list, a, 1, kRowsBelow10), FollowChange::Done);
    EXPECT_TRUE(a->isPetAndFollow);
    struct Case { std::shared_ptr<BagItem> item; int max; FollowChange expected; };
    // The list holds only a. Each case is refused for one reason: a limit of 3 leaves room, so
    // only b with a limit of 1 meets a full list. A null item counts as not a pet.
    for (const Case& c : {Case{a, 3, FollowChange::AlreadyFollows}, Case{b, 1, FollowChange::ListFull},
                          Case{missing, 3, FollowChange::UnknownRow}, Case{prop, 3, FollowChange::NotAPet},
                          Case{nullptr, 3, FollowChange::NotAPet}}) {
        EXPECT_EQ(FollowPetRules::Add(list, c.item, c.max, kRowsBelow10), c.expected);
        EXPECT_EQ(list.size(), 1u);
    }
    EXPECT_FALSE(missing->isPetAndFollow);
    // Removing a pet that is not in the list is refused and leaves a in place for the next line.
    EXPECT_EQ(FollowPetRules::Remove(list, b), FollowChange::NotFollowing);
    EXPECT_EQ(FollowPetRules::Remove(list, a), FollowChange::Done);
    EXPECT_FALSE(a->isPetAndFollow);
    EXPECT_TRUE(list.empty());
}

// Offsets are centred on zero: two followers stand 80 apart, three stand 60 apart. Zero or more
// than three followers give an empty result, so a caller must not index it by follower without
// checking the size.
TEST(FollowPetRulesTest, FormationIsDefinedForOneToThreeFollowers) {
    using V = std::vector<float>;
    const auto of = [](size_t n) { auto s = FollowPetRules::FormationOffsets(n); return V(s.begin(), s.end()); };
    EXPECT_EQ(of(0), V{});
    EXPECT_EQ(of(1), V{0});
    EXPECT_EQ(of(2), (V{-40, 40}));
    EXPECT_EQ(of(3), (V{-60, 0, 60}));
    EXPECT_EQ(of(4), V{});
}

}  // namespace
