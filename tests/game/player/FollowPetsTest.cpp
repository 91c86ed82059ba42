// The character's follower pets: formation order, bonuses as the sum over the shown pets, the
// binding's rebuild from the bag, and following.

#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "engine/core/Time.h"
#include "game/core/PoolManger.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/player/PetController.h"
#include "game/state/PetConfig_SO.h"

namespace player_test {
namespace {

class FollowPetsTest : public PlayerScene {
protected:
    FollowPetsTest() {
        RegisterGameCoreTypes();
        GameObject* go = GameObject::Create("PoolManger");
        go->SetActive(false);
        auto* pool = go->AddComponent<PoolManger>();
        pool->allPoolContainTra = GameObject::Create("Pools")->transform();
        pool->num = 1;  // fewer than three: the pool must grow while pets are taken
        auto prefab = Resources::Load<Prefab>("Prefab/World/Pet");
        EXPECT_TRUE(prefab);
        pool->poolsConfigList.push_back({PoolType::宠物, prefab, 0});
        go->SetActive(true);
        auto pets = std::make_shared<GameConfig::PetConfig_SO>();
        for (float buff : {1.0f, 2.0f, 3.0f}) {
            GameConfig::PetConfigInfoClass row;
            row.petName = "宠物";
            row.meshName = "Pet_01";
            row.meshTexture = "Pet_01";
            row.speedBuff = buff;
            row.jumpBuff = buff / 10;
            pets->list.push_back(row);
        }
        gm->petData = pets;
        gm->gameData->bagData.bagItemList.clear();
        record().followPetmaxNum = 1;
    }

    /// The rig bound to the record, known to the service as its player (found at its creation in the game).
    void Spawn() {
        SpawnCharacter();
        gm->player = character;
    }
    std::shared_ptr<BagItem> BagPet(int idx, bool follows = false) {
        auto item = std::make_shared<BagItem>(BagItemType::Pet, idx, false);
        item->num = 1;
        item->isPetAndFollow = follows;
        gm->gameData->bagData.bagItemList.push_back(item);
        return item;
    }
    std::vector<float> Offsets() const {
        std::vector<float> out;
        for (const auto& pet : character->followPetControllerList) out.push_back(pet->offsetAngle);
        return out;
    }
    std::vector<int> Rows() const {
        std::vector<int> out;
        for (const auto& pet : character->followPetControllerList) out.push_back(pet->petConfigIdx);
        return out;
    }
};

TEST_F(FollowPetsTest, TheLimitHoldsUntilRaisedAndASecondPetMovesTheFirstToTheLeft) {
    Spawn();
    auto first = BagPet(0), second = BagPet(1);
    ASSERT_TRUE(gm->AddFollowPet(first));
    EXPECT_EQ(Offsets(), std::vector<float>{0});
    const int savesBefore = saves;
    EXPECT_FALSE(gm->AddFollowPet(second));
    EXPECT_FALSE(second->isPetAndFollow);
    EXPECT_EQ(saves, savesBefore) << "a refused follow changes nothing";
    EXPECT_FALSE(gm->AddFollowPet(first)) << "an entry that follows already would count twice";

    gm->UpgrateMaxFollowNum();
    EXPECT_EQ(record().followPetmaxNum, 3);
    EXPECT_EQ(character->followPetControllerList.size(), 1u) << "raising the limit rebuilds nothing";
    ASSERT_TRUE(gm->AddFollowPet(second));
    EXPECT_EQ(Offsets(), (std::vector<float>{-40, 40}));
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(gm->GetCurrentFollowNum(), 2);
    EXPECT_GT(saves, savesBefore);
}

TEST_F(FollowPetsTest, BonusesAreTheSumOverTheShownPetsAndRemovingTheMiddleKeepsTheOrder) {
    record().followPetmaxNum = 3;
    Spawn();
    auto a = BagPet(0), b = BagPet(1), c = BagPet(2);
    for (const auto& pet : {a, b, c}) ASSERT_TRUE(gm->AddFollowPet(pet));
    EXPECT_EQ(Offsets(), (std::vector<float>{-60, 0, 60}));
    EXPECT_FLOAT_EQ(gm->petSpeedBuff, 6.0f);
    EXPECT_FLOAT_EQ(gm->GetSpeedBuff(), 3.0f) << "no wing: half the pet sum";
    EXPECT_NEAR(gm->petJumpBuff, 0.6f, 1e-6f);

    ASSERT_TRUE(gm->RemoveFollowPet(b));
    EXPECT_FALSE(b->isPetAndFollow);
    EXPECT_EQ(Offsets(), (std::vector<float>{-40, 40}));
    EXPECT_EQ(Rows(), (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(gm->petSpeedBuff, 4.0f);
    EXPECT_FALSE(gm->RemoveFollowPet(b)) << "no longer following";

    // Every pet object shown before is back in the pool or shown again: none is left behind.
    ASSERT_TRUE(gm->RemoveFollowPet(a));
    ASSERT_TRUE(gm->RemoveFollowPet(c));
    EXPECT_FLOAT_EQ(gm->petSpeedBuff, 0.0f);
    std::vector<PetController*> active;
    GameObject::FindObjectsOfType(active);
    EXPECT_TRUE(active.empty());
}

TEST_F(FollowPetsTest, BindingRebuildsFromTheBagWithinTheLimitAndAMachinePetAddsNothing) {
    record().followPetmaxNum = 2;
    auto a = BagPet(2, true), b = BagPet(1, false), c = BagPet(0, true), d = BagPet(1, true);
    Spawn();
    EXPECT_EQ(Rows(), (std::vector<int>{2, 0}));
    EXPECT_FALSE(d->isPetAndFollow) << "no place left for it";
    EXPECT_FLOAT_EQ(gm->petSpeedBuff, 4.0f);
    EXPECT_GT(saves, 0) << "the cleared flag is saved";

    auto* machinePet = PoolManger::Instance()->GetPoolObject(PoolType::宠物, false)->GetComponent<PetController>();
    machinePet->Init(2, false);
    EXPECT_FLOAT_EQ(gm->petSpeedBuff, 4.0f);
}

TEST_F(FollowPetsTest, APetTrailsItsTargetAndOneWithoutTargetStaysPut) {
    record().followPetmaxNum = 1;
    BagPet(0, true);
    Spawn();
    ASSERT_EQ(character->followPetControllerList.size(), 1u);
    PetController* pet = character->followPetControllerList[0].get();
    Frames(200);
    Transform* target = character->petFollowPoint.get();
    const Vector3 wanted = target->position() - target->forward() * define->followDis;
    EXPECT_LT(Distance(pet->transform()->position(), wanted), 0.01f);

    pet->SetFollowTargetPos(nullptr, 0);
    pet->transform()->SetPosition({5, 0, 5});
    Frames(10);
    EXPECT_EQ(pet->transform()->position(), (Vector3{5, 0, 5}));
}

}  // namespace
}  // namespace player_test
