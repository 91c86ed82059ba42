/*
 * Tests how PoolAutoRecycle sends an object back to its pool after a delay, by running frames of
 * 1/60 second and checking just before and just after the two-second mark. The delay starts when
 * the object is taken if automatic return is on, or at HandToRecycle if it is off. Giving the
 * object back by hand has to cancel a delay still running. The objects come from a pool filled out
 * of a template whose settings are fixed before the pool is built.
 */
#include "PoolFixture.h"
#include "engine/assets/SceneFile.h"

using engine::GameObject;
using game::PoolAutoRecycle;
using game::PoolType;

namespace {

constexpr float kFrame = 1.0f / 60;

std::shared_ptr<engine::Prefab> RockTemplate(bool automatic) {
    // MakePrefab hands back a pointer to the component inside the template. Setting the fields
    // there, before a pool copies the template, gives every instance the same settings.
    PoolAutoRecycle* recycle = nullptr;
    auto prefab = PoolFixture::MakePrefab("Rock", &recycle);
    recycle->poolType = PoolType::落石;
    recycle->isAutoActiveRecycle = automatic;
    return prefab;
}

}  // namespace

TEST_F(PoolFixture, AutomaticReturnComesTwoSecondsAfterEachTake) {
    auto* pool = MakePool(2, {{PoolType::落石, RockTemplate(true)}});
    engine.RunFrames(240, kFrame);  // queued instances must not give themselves back while waiting
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 2);

    // The second round takes an object after one has already returned, to show that the delay
    // starts afresh with each take.
    for (int round = 0; round < 2; ++round) {
        GameObject* rock = pool->GetPoolObject(PoolType::落石, false);
        ASSERT_NE(rock, nullptr);
        engine.RunFrames(114, kFrame);  // 1.9 s
        EXPECT_TRUE(rock->activeSelf()) << "round " << round;
        engine.RunFrames(12, kFrame);  // 2.1 s
        EXPECT_FALSE(rock->activeSelf()) << "round " << round;
        EXPECT_EQ(rock->transform()->parent(), pool->ContainerOf(PoolType::落石));
        EXPECT_EQ(pool->QueuedCount(PoolType::落石), 2);
    }
    // One message for each of the five kinds without a template, logged while the pool filled. A
    // count still at five means the takes and returns added none.
    EXPECT_EQ(log.Count("对象池生成物体出错 找不到对应预制体"), 5);
    for (const auto& line : log.lines) {
        if (line.text.ends_with(" 没有模板")) continue;  // the kinds without a template, named at start
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

TEST_F(PoolFixture, WithoutAutomaticReturnTheObjectStaysOutUntilHandToRecycle) {
    auto* pool = MakePool(1, {{PoolType::落石, RockTemplate(false)}});
    GameObject* rock = pool->GetPoolObject(PoolType::落石, false);
    // Ten seconds, far beyond the two-second delay, so an automatic return would have shown.
    engine.RunFrames(600, kFrame);
    EXPECT_TRUE(rock->activeSelf());
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 0);

    rock->GetComponent<PoolAutoRecycle>()->HandToRecycle();
    // HandToRecycle starts the delay and does not return the object at once: it is still out after
    // 114 frames and back after 126.
    engine.RunFrames(114, kFrame);
    EXPECT_TRUE(rock->activeSelf());
    engine.RunFrames(12, kFrame);
    EXPECT_FALSE(rock->activeSelf());
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 1);
}

TEST_F(PoolFixture, GivingBackByHandStopsThePendingAutomaticReturn) {
    // A pool of one makes the second take return the same object, so a delay left over from the
    // first take would hit it.
    auto* pool = MakePool(1, {{PoolType::落石, RockTemplate(true)}});
    GameObject* rock = pool->GetPoolObject(PoolType::落石, false);
    engine.RunFrames(60, kFrame);
    pool->RecycleGameObject(PoolType::落石, rock, false);
    GameObject* again = pool->GetPoolObject(PoolType::落石, false);
    ASSERT_EQ(again, rock);
    engine.RunFrames(90, kFrame);  // 2.5 s after the first take, 1.5 s after the second
    EXPECT_TRUE(rock->activeSelf()) << "the first take's delay must have died with the give-back";
    // 90 + 36 = 126 frames since the second take, or 2.1 seconds, so the new delay has run out.
    engine.RunFrames(36, kFrame);
    EXPECT_FALSE(rock->activeSelf());
}

TEST_F(PoolFixture, SceneFileNamesThePoolKindByMember) {
    const char* scene = R"({"objects": [{"name": "Burst", "components": [{"type": "PoolAutoRecycle",
        "poolType": "孵化完成粒子", "isAutoActiveRecycle": false, "recycleTimer": 1.5}]}]})";
    ASSERT_TRUE(engine::LoadSceneText(engine.activeScene(), scene, "burst.json"));
    auto* recycle = GameObject::Find("Burst")->GetComponent<PoolAutoRecycle>();
    EXPECT_EQ(recycle->poolType, PoolType::孵化完成粒子);
    EXPECT_FALSE(recycle->isAutoActiveRecycle);
    EXPECT_FLOAT_EQ(recycle->recycleTimer, 1.5f);
}
