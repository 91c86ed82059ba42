#include <set>
#include <vector>

#include "engine/platform/AllocationCounter.h"
#include "PoolFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using engine::GameObject;
using engine::Vector3;
using game::PoolType;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

TEST_F(PoolFixture, MakesOneNamedContainerPerKindAndFillsKindsWithTemplates) {
    auto* pool = MakePool(3, {{PoolType::宠物蛋, MakePrefab("Egg")}, {PoolType::宠物蛋, MakePrefab("Ignored")}});
    engine::Transform* holder = pool->allPoolContainTra.get();
    const char* names[] = {"背包UI物品", "孵蛋界面UI物品", "宠物蛋", "宠物", "孵化完成粒子", "落石"};
    ASSERT_EQ(holder->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(holder->GetChild(i)->gameObject()->name(), names[i]);
        EXPECT_EQ(pool->ContainerOf(static_cast<PoolType>(i)), holder->GetChild(i));
    }
    EXPECT_EQ(pool->QueuedCount(PoolType::宠物蛋), 3);
    engine::Transform* eggs = pool->ContainerOf(PoolType::宠物蛋);
    ASSERT_EQ(eggs->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        GameObject* egg = eggs->GetChild(i)->gameObject();
        EXPECT_EQ(egg->name(), "Egg(Clone)") << "the first entry of a kind counts";
        EXPECT_FALSE(egg->activeSelf());
        ExpectNear(egg->transform()->position(), {0, 0, 0});
    }
    EXPECT_EQ(log.Count("对象池生成物体出错 找不到对应预制体"), 5);  // the five kinds without a template
    for (const char* missing : {"背包UI物品", "孵蛋界面UI物品", "宠物", "孵化完成粒子", "落石"})
        EXPECT_EQ(log.Count(std::string("对象池 ") + missing + " 没有模板"), 1) << missing;
    EXPECT_EQ(log.Count("对象池 宠物蛋 没有模板"), 0);
    EXPECT_EQ(pool->QueuedCount(PoolType::宠物), -1);
}

TEST_F(PoolFixture, WithNumZeroTheFirstTakeMakesFiveAndReturnsTheFirst) {
    auto* pool = MakePool(0, {{PoolType::落石, MakePrefab("Rock")}});
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 0);
    engine::Transform* rocks = pool->ContainerOf(PoolType::落石);
    GameObject* rock = pool->GetPoolObject(PoolType::落石, false);
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->activeInHierarchy());
    EXPECT_EQ(rock->transform()->parent(), nullptr);
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 4);
    ASSERT_EQ(rocks->childCount(), 4);
    EXPECT_NE(rocks->GetChild(0)->gameObject(), rock);
}

TEST_F(PoolFixture, TakingSixWithNumFiveRefillsOnceAndLeavesFour) {
    auto* pool = MakePool(5, {{PoolType::宠物, MakePrefab("Pet")}});
    engine::Transform* pets = pool->ContainerOf(PoolType::宠物);
    std::vector<GameObject*> firstFive;
    for (int i = 0; i < 5; ++i) firstFive.push_back(pets->GetChild(i)->gameObject());
    std::set<GameObject*> taken;
    for (int i = 0; i < 6; ++i) {
        GameObject* pet = pool->GetPoolObject(PoolType::宠物, false);
        ASSERT_NE(pet, nullptr);
        if (i < 5) {
            EXPECT_EQ(pet, firstFive[static_cast<size_t>(i)]) << "first in, first out";
        }
        taken.insert(pet);
    }
    EXPECT_EQ(taken.size(), 6u);
    EXPECT_EQ(pool->QueuedCount(PoolType::宠物), 4);
    EXPECT_EQ(pets->childCount(), 4);
}

TEST_F(PoolFixture, GivenBackObjectIsQueuedInactiveAtTheOriginWithUnitScale) {
    auto* pool = MakePool(1, {{PoolType::孵化完成粒子, MakePrefab("Burst")}});
    GameObject* burst = pool->GetPoolObject(PoolType::孵化完成粒子, false);
    GameObject* machine = GameObject::Create("machine");
    machine->transform()->SetLocalScale({2, 2, 2});
    burst->transform()->SetParent(machine->transform());
    burst->transform()->SetPosition({7, 8, 9});
    burst->transform()->SetLocalScale({3, 1, 3});

    pool->RecycleGameObject(PoolType::孵化完成粒子, burst, false);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(burst->transform()->parent()->gameObject()->name(), "孵化完成粒子");
    ExpectNear(burst->transform()->position(), {0, 0, 0});
    ExpectNear(burst->transform()->localScale(), {1, 1, 1});
    EXPECT_EQ(pool->QueuedCount(PoolType::孵化完成粒子), 1);
    EXPECT_EQ(pool->GetPoolObject(PoolType::孵化完成粒子, false), burst);
}

TEST_F(PoolFixture, ASecondGiveBackIsIgnoredSoNoObjectGoesToTwoTakers) {
    auto* pool = MakePool(2, {{PoolType::宠物蛋, MakePrefab("Egg")}});
    GameObject* egg = pool->GetPoolObject(PoolType::宠物蛋, false);
    pool->RecycleGameObject(PoolType::宠物蛋, egg, false);
    log.Clear();
    pool->RecycleGameObject(PoolType::宠物蛋, egg, false);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(pool->QueuedCount(PoolType::宠物蛋), 2);
    GameObject* a = pool->GetPoolObject(PoolType::宠物蛋, false);
    GameObject* b = pool->GetPoolObject(PoolType::宠物蛋, false);
    EXPECT_NE(a, b);
}

TEST_F(PoolFixture, KindsWithoutATemplateLogAndLeaveTheObjectAlone) {
    auto* pool = MakePool(1, {{PoolType::宠物蛋, MakePrefab("Egg")}, {PoolType::宠物, nullptr}});
    EXPECT_EQ(pool->GetPoolObject(PoolType::宠物, false), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "对象池不存在该物体"));

    GameObject* stranger = GameObject::Create("stranger");
    GameObject* parent = GameObject::Create("parent");
    stranger->transform()->SetParent(parent->transform());
    stranger->transform()->SetPosition({1, 2, 3});
    pool->RecycleGameObject(PoolType::落石, stranger, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "不存在该对象池"));
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), parent->transform());
    ExpectNear(stranger->transform()->position(), {1, 2, 3});
}

TEST_F(PoolFixture, IsUIKeepsLocalValuesOtherwiseTheWorldPositionStays) {
    // Containers sit under a holder at x = 10, so a queued object at the world origin has local x = -10.
    auto* pool = MakePool(2, {{PoolType::背包UI物品, MakePrefab("Item")}});
    GameObject* world = pool->GetPoolObject(PoolType::背包UI物品, false);
    ExpectNear(world->transform()->position(), {0, 0, 0});
    GameObject* ui = pool->GetPoolObject(PoolType::背包UI物品, true);
    ExpectNear(ui->transform()->localPosition(), {-10, 0, 0});

    ui->transform()->SetLocalPosition({1, 1, 0});
    pool->RecycleGameObject(PoolType::背包UI物品, ui, true);
    EXPECT_EQ(ui->transform()->parent(), pool->ContainerOf(PoolType::背包UI物品));
    ExpectNear(ui->transform()->position(), {0, 0, 0});
}

TEST_F(PoolFixture, APoolInSteadyUseHandsOutTheLongestWaitingAndAllocatesNothing) {
    auto* pool = MakePool(4, {{PoolType::落石, MakePrefab("Rock")}});
    // The order the pool must hand objects out in: queued first, then each in the order given back.
    std::vector<GameObject*> expectedOrder;
    expectedOrder.reserve(2000);
    size_t next = 0;
    engine::Transform* rocks = pool->ContainerOf(PoolType::落石);
    for (int i = 0; i < 4; ++i) expectedOrder.push_back(rocks->GetChild(i)->gameObject());
    std::vector<GameObject*> out;
    out.reserve(4);
    auto turn = [&] {
        // Two out, then the older of them back: a shuffle that walks the queue round its storage.
        for (int k = 0; k < 2; ++k) {
            GameObject* got = pool->GetPoolObject(PoolType::落石, false);
            ASSERT_EQ(got, expectedOrder[next++]);
            out.push_back(got);
        }
        for (int k = 0; k < 2; ++k) {
            pool->RecycleGameObject(PoolType::落石, out.front(), false);
            expectedOrder.push_back(out.front());
            out.erase(out.begin());
        }
    };
    for (int i = 0; i < 20; ++i) turn();
    const uint64_t before = engine::AllocationCounter::Count();
    for (int i = 0; i < 500; ++i) turn();
    EXPECT_EQ(engine::AllocationCounter::Count() - before, 0u);
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 4);
}

TEST_F(PoolFixture, AKindsStartNumOverridesNumAndItsBodiesAreBuiltWhenThePoolFills) {
    engine::RegisterPhysicsTypes();
    engine.Add<engine::PhysicsWorld>();
    auto rock = std::make_shared<engine::Prefab>();
    GameObject* root = rock->stage().CreateGameObject("Rock", nullptr, false);
    root->AddComponent<engine::SphereCollider>();
    root->AddComponent<engine::Rigidbody>();
    rock->SetRoot(root);
    // A kind that needs more than num, as the scene's rock falls do.
    auto* pool = MakePool(2, {{PoolType::落石, rock, 9}, {PoolType::宠物, MakePrefab("Pet"), 0}});
    EXPECT_EQ(pool->StartCount(PoolType::落石), 9);
    EXPECT_EQ(pool->StartCount(PoolType::宠物), 2) << "0 takes num";
    EXPECT_EQ(pool->StartCount(PoolType::宠物蛋), 2) << "no template: num";
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 9);
    EXPECT_EQ(pool->QueuedCount(PoolType::宠物), 2);
    // All nine out at once refill nothing, and each rock's first fall builds no body: that was
    // done when the pool filled.
    std::vector<GameObject*> out;
    for (int i = 0; i < 9; ++i) out.push_back(pool->GetPoolObject(PoolType::落石, false));
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 0);
    EXPECT_EQ(pool->ContainerOf(PoolType::落石)->childCount(), 0);
    const uint64_t before = engine::AllocationCounter::Count();
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_NE(out[i], nullptr);
        out[i]->GetComponent<engine::Rigidbody>()->SetPosition({static_cast<float>(i) * 3.0f, 5.0f, 0.0f});
    }
    engine::PhysicsWorld::Current()->Flush();
    EXPECT_EQ(engine::AllocationCounter::Count() - before, 0u);
}
