// The shipped tables and records, loaded the way the game loads them (Resources by path), checked
// against what the game's code expects of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "game/state/CharacterConfig_SO.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/GameData.h"
#include "game/state/GameDataJson.h"
#include "game/state/PetConfig_SO.h"
#include "game/state/PropConfig_SO.h"
#include "game/state/RegisterStateDataTypes.h"
#include "game/state/WingConfig_SO.h"

using namespace GameConfig;
using engine::Resources;

namespace {

// Loads the skin, egg, pet, prop and wing tables and the starting and live player records by their
// resource paths, and checks the contents against the ranges and row positions the game counts on.
// The data types are registered before a test loads anything. The load helper reports a missing
// asset or a captured log line as a failure but still returns the pointer, so the tests assert it
// before they read rows. Two free functions sort a rarity into one of five bands in slightly
// different ways, and the egg test demands that they agree on each shipped value.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterStateDataTypes();
        Resources::UnloadUnusedAssets();
    }
    template <typename T>
    std::shared_ptr<T> Load(std::string_view path) {
        // The checks below are EXPECT, because ASSERT returns without a value and cannot be used
        // in a function that returns one.
        auto asset = Resources::Load<T>(path);
        EXPECT_NE(asset, nullptr) << path;
        // The captured lines are not cleared between loads, so a line logged by a test's first
        // load also fails its later ones.
        EXPECT_TRUE(log.lines.empty()) << path << ": " << (log.lines.empty() ? "" : log.lines[0].text);
        return asset;
    }
    // As a member it captures from before SetUp, so lines logged while the types are registered
    // count too.
    engine::ScopedLogCapture log;
};

// The whole name must match, so an empty name, a path or an extension fails: "Character_01"
// passes, "Character_01.png" does not.
bool IsFileName(const std::string& name) { return std::regex_match(name, std::regex("[A-Za-z0-9_]+")); }

// The rarity band of the egg draw, compared in single precision.
int DrawBand(float r) {
    // Upper edges belong to the band: 0.1f gives 0 and 0.2f gives 1. Anything above 0.6f gives 4,
    // and so does 0 or less, which is why the egg test checks the range separately.
    if (r > 0.0f && r <= 0.1f) return 0;
    if (r > 0.1f && r <= 0.2f) return 1;
    if (r > 0.2f && r <= 0.4f) return 2;
    if (r > 0.4f && r <= 0.6f) return 3;
    return 4;
}

// The rarity shown to the player: the first test in single precision, the others in double.
int NamedRarity(float r) {
    if (r <= 0.1f) return 0;
    // Widening shows the rounding of the float: 0.2f becomes about 0.200000003, which is above
    // 0.2, so this returns 2 where DrawBand returns 1. The same happens at 0.4f and 0.6f.
    if (static_cast<double>(r) <= 0.2) return 1;
    if (static_cast<double>(r) <= 0.4) return 2;
    if (static_cast<double>(r) <= 0.6) return 3;
    return 4;
}

TEST_F(ShippedData, SkinTable) {
    auto skins = Load<CharacterConfig_SO>(CharacterConfig_SO::resourcePath);
    ASSERT_NE(skins, nullptr);
    ASSERT_GE(skins->list.size(), 12u);
    std::set<std::string> names;
    std::set<int> prices;
    for (const auto& row : skins->list) {
        names.insert(row.characterName);
        prices.insert(row.Price);
        EXPECT_TRUE(IsFileName(row.prefabName)) << row.prefabName;
        EXPECT_GE(row.Price, 0);
    }
    // A set drops repeats, so equal sizes mean that no two skins share a name, and on the next
    // line that no two share a price.
    EXPECT_EQ(names.size(), skins->list.size());
    EXPECT_EQ(prices.size(), skins->list.size());
}

TEST_F(ShippedData, EggAndPetTables) {
    auto eggs = Load<EggConfig_SO>(EggConfig_SO::resourcePath);
    auto pets = Load<PetConfig_SO>(PetConfig_SO::resourcePath);
    ASSERT_TRUE(eggs && pets);
    ASSERT_GE(eggs->list.size(), 10u);
    // An egg hatches the pet of the same row number, so a shorter pet table would leave eggs
    // without a pet.
    EXPECT_EQ(eggs->list.size(), pets->list.size());
    int perBand[5] = {};
    for (const auto& egg : eggs->list) {
        EXPECT_GT(egg.petRarity, 0.0f) << egg.eggName;
        EXPECT_LE(egg.petRarity, 1.0f) << egg.eggName;
        ++perBand[DrawBand(egg.petRarity)];
        // A value on a band edge would be drawn in one band and named after another.
        EXPECT_EQ(NamedRarity(egg.petRarity), DrawBand(egg.petRarity)) << egg.eggName;
        // Times run from one minute to six hours (21600 seconds), both ends included.
        EXPECT_GE(egg.incubationTime, 60.0f) << egg.eggName;
        EXPECT_LE(egg.incubationTime, 6 * 3600.0f) << egg.eggName;
        EXPECT_TRUE(IsFileName(egg.meshName) && IsFileName(egg.meshTexture) && IsFileName(egg.iconName)) << egg.eggName;
        EXPECT_FALSE(egg.description.empty());
    }
    // Two eggs in each of five bands need ten rows, which agrees with the least table size
    // asserted above.
    for (int band = 0; band < 5; ++band) EXPECT_GE(perBand[band], 2) << "rarity band " << band;
    for (const auto& pet : pets->list) {
        // Both ends are excluded: a pet with a buff of 0 or of 1 fails.
        EXPECT_GT(pet.speedBuff, 0.0f) << pet.petName;
        EXPECT_LT(pet.speedBuff, 1.0f) << pet.petName;
        EXPECT_GT(pet.jumpBuff, 0.0f) << pet.petName;
        EXPECT_LT(pet.jumpBuff, 1.0f) << pet.petName;
        EXPECT_TRUE(IsFileName(pet.meshName) && IsFileName(pet.meshTexture) && IsFileName(pet.iconName)) << pet.petName;
    }
}

// The bag and incubation panels show descriptions as they stand: Chinese punctuation, one paragraph.
TEST_F(ShippedData, EggAndPetDescriptionsReadAsChineseText) {
    auto eggs = Load<EggConfig_SO>(EggConfig_SO::resourcePath);
    auto pets = Load<PetConfig_SO>(PetConfig_SO::resourcePath);
    ASSERT_TRUE(eggs && pets);
    // Each description is paired with its row's name, so that a failure tells which entry to
    // correct.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& egg : eggs->list) texts.emplace_back(egg.eggName, egg.description);
    for (const auto& pet : pets->list) texts.emplace_back(pet.petName, pet.description);
    for (const auto& [name, text] : texts) {
        // In UTF-8 the bytes of Chinese characters are all above the ASCII range, so this search
        // cannot hit the middle of one. Full-width punctuation passes; the half-width marks and
        // line breaks listed here do not.
        for (char ascii : {',', '"', '\'', '\n', '\r', ';', '!', '?'})
            EXPECT_EQ(text.find(ascii), std::string::npos) << name << ": \"" << text << "\"";
    }
}

TEST_F(ShippedData, PropAndWingTables) {
    auto props = Load<PropConfig_SO>(PropConfig_SO::resourcePath);
    auto wings = Load<WingConfig_SO>(WingConfig_SO::resourcePath);
    ASSERT_TRUE(props && wings);
    ASSERT_GE(props->list.size(), 4u);
    // Props are picked by row number, so the order is part of the data: the store sells row 0 as
    // the revive coupon, 1 as the lottery ticket, 2 as the energy medicine and 3 as the speed
    // medicine. New props belong after these.
    EXPECT_EQ(props->list[0].propName, "复活券");
    EXPECT_EQ(props->list[1].propName, "抽奖券");
    EXPECT_EQ(props->list[2].propName, "体力药剂");
    EXPECT_EQ(props->list[3].propName, "速度药剂");
    for (const auto& prop : props->list) EXPECT_TRUE(IsFileName(prop.iconName)) << prop.propName;
    ASSERT_GE(wings->list.size(), 6u);  // the lucky wheel pays wing 4
    std::set<std::string> names;
    for (const auto& wing : wings->list) {
        names.insert(wing.wingName);
        EXPECT_TRUE(IsFileName(wing.iconName) && IsFileName(wing.prefabName)) << wing.wingName;
        EXPECT_GT(wing.speedBuff, 0.0f);
        EXPECT_LT(wing.speedBuff, 1.0f);
        // Unlike a skin, which may cost 0, a wing must have a price.
        EXPECT_GT(wing.Price, 0);
    }
    EXPECT_EQ(names.size(), wings->list.size());
}

TEST_F(ShippedData, StartingRecordSuitsANewPlayer) {
    auto init = Load<game::GameData>("GameData/InitData");
    auto skins = Load<CharacterConfig_SO>(CharacterConfig_SO::resourcePath);
    ASSERT_TRUE(init && skins);
    const auto& c = init->characterData;
    const auto& owned = init->haveSkinList;
    EXPECT_NE(std::find(owned.begin(), owned.end(), c.currentSkinIdx), owned.end());
    // The cast turns a negative index into a huge number, so this one comparison rejects -1 as
    // well as an index past the end.
    EXPECT_LT(static_cast<size_t>(c.currentSkinIdx), skins->list.size());
    // An index of -1 means that no wing is worn, which fits the empty wing list checked next.
    EXPECT_EQ(c.currentWingIdx, -1);
    EXPECT_TRUE(init->haveWingList.empty());
    EXPECT_EQ(c.followPetmaxNum, 1);
    EXPECT_GT(c.characterMoveSpeed, 0.0f);
    EXPECT_GT(c.characterJumpForce, 0.0f);
    EXPECT_GT(c.maxEnergy, 0.0f);
    EXPECT_GT(init->coinNum, 0);
    EXPECT_GE(init->onlineRewards.size(), 7u);  // the gift pack's slots 0-6
    EXPECT_TRUE(std::none_of(init->onlineRewards.begin(), init->onlineRewards.end(), [](bool b) { return b; }));
    engine::DateTime date;
    EXPECT_FALSE(engine::DateTime::TryParse(init->loginTime, date)) << "the first start must count as a new day";
    // The day is advanced before the remainder is taken, so -1 and 6 both pass: (-1 + 1) % 7 and
    // (6 + 1) % 7 are 0. A stored 0 would start the cycle on day 1.
    EXPECT_EQ((init->loginDay + 1) % 7, 0) << "a new player starts the check-in cycle on day 0";
    EXPECT_TRUE(init->bagData.bagItemList.empty());
    EXPECT_EQ(init->reviveCouponNum, 0);
    EXPECT_EQ(init->lotteryTicketNum, 0);
    std::set<std::string> portals;
    for (const auto& p : init->portalDataList) portals.insert(p->portalName);
    // Equal sizes mean that no portal name occurs twice.
    EXPECT_EQ(portals.size(), init->portalDataList.size());
    EXPECT_FALSE(init->portalDataList.empty());
}

TEST_F(ShippedData, LiveRecordHoldsTheNewPlayerValues) {
    // The live record fills every key an older save lacks, so it carries the same values.
    auto data = Load<game::GameData>("GameData/Data");
    auto init = Load<game::GameData>("GameData/InitData");
    ASSERT_TRUE(data && init);
    // Comparing the saved form covers every field that is written to a save, so a changed starting
    // value has to be changed in both records.
    EXPECT_EQ(game::GameDataJson::ToJsonText(*data), game::GameDataJson::ToJsonText(*init));
}

}  // namespace
