// The rolling log and the falling rocks: what they hit, how they end in the water, and how the
// log comes back and the rocks go back to the pool.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CourseTestScene.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/core/PoolAutoRecycle.h"
#include "game/core/PoolManger.h"
#include "game/course/FallingRock.h"
#include "game/course/FallingRockLevel.h"
#include "game/course/RollingLog.h"

namespace course_test {
namespace {

// Sets up one complete log cycle: a ramp, water beyond its lower end, and a log released above the
// upper end. A simulated frame lasts 0.02 s, which turns the frame counts below into seconds.
class RollingLogTest : public CourseScene {
protected:
    RollingLogTest() {
        // A 15° ramp falling towards +z, ending over water.
        GameObject* ramp = Box("Ramp", {0, 2, 0}, {4, 0.4f, 12});
        ramp->transform()->SetRotation(Quat::Euler(15, 0, 0));
        // Covers z from 7 to 11 with its top at y 0.3, so a log that touches it is well past the z
        // of 5 that the test asks for.
        WaterBox({0, -0.2f, 9}, {10, 1, 4});
        start = GameObject::Create("GeneratePoint")->transform();
        start->SetPosition({0, 4.2f, -4.5f});

        GameObject* go = GameObject::Create("Log");
        go->transform()->SetPosition(start->position());
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetDirection(0);  // lying across the ramp
        capsule->SetRadius(0.4f);
        capsule->SetHeight(3);
        rb = go->AddComponent<Rigidbody>();
        rb->SetMass(30);
        GameObject* model = GameObject::Create("Model", go->transform());
        // The quarter turn belongs to the model and not to the body, so the upright log has an
        // identity rotation on its root, which is what the reappearance test compares.
        model->transform()->SetLocalRotation(Quat::Euler(0, 0, 90));
        model->AddComponent<MeshRenderer>();
        // Sits one level below the model, so hiding the log has to reach nested renderers too.
        GameObject* ring = GameObject::Create("Ring", model->transform());
        ring->AddComponent<MeshRenderer>();
        log = go->AddComponent<RollingLog>();
        log->generatePoint = start;
        log->cd = 1.5f;
        // The throw is expected to be this factor times the distance between log and character.
        log->forcePow = 2;
        renderers = {model->GetComponent<MeshRenderer>(), ring->GetComponent<MeshRenderer>()};
    }
    // True only with both parts visible. Its negation already holds when one is hidden, so the
    // test also checks each renderer by itself after the fall.
    bool Shown() const { return renderers[0]->enabled() && renderers[1]->enabled(); }

    Transform* start = nullptr;
    Rigidbody* rb = nullptr;
    RollingLog* log = nullptr;
    std::array<MeshRenderer*, 2> renderers{};
};

TEST_F(RollingLogTest, ALogRollsIntoTheWaterHidesAndReappearsUprightAtItsStartAfterItsCoolDown) {
    int frames = 0;
    // At most 400 frames, or 8 s, so a log that gets stuck fails the test instead of hanging it.
    while (!log->IsDropSea() && frames < 400) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(log->IsDropSea()) << "the log never reached the water; it is at " << log->transform()->position().z;
    EXPECT_GT(log->transform()->position().z, 5) << "it rolled down the ramp";
    EXPECT_FALSE(renderers[0]->enabled());
    EXPECT_FALSE(renderers[1]->enabled()) << "every part of the model disappears";
    EXPECT_TRUE(rb->isKinematic());
    const Vector3 inWater = log->transform()->position();

    Frames(70);  // 1.4 s of the 1.5 s cool-down
    EXPECT_TRUE(log->IsDropSea());
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Distance(log->transform()->position(), inWater), 0, 1e-4f) << "frozen where it fell";

    // Makes 78 frames, or 1.56 s, just past the cool-down. The log may already have been moving
    // again for a few frames, hence the tolerances of 0.3 m and 3° below.
    Frames(8);
    EXPECT_FALSE(log->IsDropSea());
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_LT(Distance(log->transform()->position(), start->position()), 0.3f);
    EXPECT_LT(Quat::Angle(log->transform()->localRotation(), Quat::Identity()), 3.0f);

    // And it rolls down again, into the water again.
    int again = 0;
    while (!log->IsDropSea() && again < 400) {
        Frames(1);
        ++again;
    }
    EXPECT_TRUE(log->IsDropSea());
}

TEST_F(RollingLogTest, ALogThrowsACharacterInItsWayAwayFromItself) {
    GameObject* runner = GameObject::Create("Runner");
    runner->transform()->SetPosition({0, 2.6f, 1});
    runner->AddComponent<BoxCollider>()->SetSize({0.6f, 1, 0.6f});
    // Kinematic, so the log cannot push the runner aside and its position stays a fixed reference
    // for the force.
    runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* victim = runner->AddComponent<Victim>();
    Vector3 logAtHit{0.0f};
    for (int i = 0; i < 300 && victim->deaths == 0; ++i) {
        // Taken before the step, as the log's position at the contact itself is not visible from
        // here. The log moves on within that frame, which the 0.5 tolerance below allows for.
        logAtHit = log->transform()->position();
        Frames(1);
    }
    ASSERT_GE(victim->deaths, 1);
    EXPECT_EQ(victim->plainDeaths, 0);
    EXPECT_GT(victim->lastForce.z, 0) << "down the ramp, away from the log";
    // With forcePow 2, a log 0.7 m away should give a force of about 1.4.
    EXPECT_NEAR(Magnitude(victim->lastForce), 2 * Distance(runner->transform()->position(), logAtHit), 0.5f);
}

// --- falling rocks -------------------------------------------------------------------------------------

class FallingRockTest : public CourseScene {
protected:
    FallingRockTest() {
        RegisterGameCoreTypes();
        // A fixed seed makes the choice of rock points repeat from run to run.
        Random::InitState(7);
        template_ = Resources::Load<Prefab>("Prefab/Course/Hazards/FallingRock");
        GameObject* poolObject = GameObject::Create("PoolManger");
        // Inactive while it is being configured, so that activation finds the pool size and the
        // template already set.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<PoolManger>();
        // Two rocks wait in the queue at the start; the tests read drops and returns from how far
        // the count is from 2.
        pool->num = 2;
        pool->poolsConfigList = {PoolObject{PoolType::落石, template_}};
        poolObject->SetActive(true);
    }

    /// A level over the ground with points `xs` metres along x, 6 m up.
    FallingRockLevel* MakeLevel(std::initializer_list<float> xs, float cd = 0.5f) {
        GameObject* go = GameObject::Create("RockLevel");
        auto* level = go->AddComponent<FallingRockLevel>();
        for (float x : xs) {
            // The points are children of the level, so destroying the level takes them along.
            Transform* p = GameObject::Create("Point", go->transform())->transform();
            p->SetPosition({x, 6, 0});
            level->generateRockPoints.emplace_back(p);
        }
        level->generateCD = cd;
        return level;
    }
    /// A rock placed by this frame's drop still stands exactly at its point's height.
    bool DroppedThisFrame(float& x) const {
        for (FallingRock* rock : Rocks()) {
            // One further step of falling moves a rock about 0.004 m, far more than this
            // tolerance, so earlier drops do not match. When no rock matches, x is left unset.
            if (std::abs(rock->transform()->position().y - 6) < 1e-5f) {
                x = rock->transform()->position().x;
                return true;
            }
        }
        return false;
    }
    /// The rocks out of the pool (active ones).
    static std::vector<FallingRock*> Rocks() {
        std::vector<FallingRock*> all;
        GameObject::FindObjectsOfType(all);
        return all;
    }
    static int RocksOut() { return static_cast<int>(Rocks().size()); }

    std::shared_ptr<Prefab> template_;
    PoolManger* pool = nullptr;
};

TEST_F(FallingRockTest, TheShippedRockTemplateIsAPooledBodyThatGivesItselfBack) {
    ASSERT_TRUE(template_);
    GameObject* root = template_->root();
    ASSERT_NE(root->GetComponent<FallingRock>(), nullptr);
    ASSERT_NE(root->GetComponent<Rigidbody>(), nullptr);
    const auto* recycle = root->GetComponent<PoolAutoRecycle>();
    ASSERT_NE(recycle, nullptr) << "a rock resting on the ground must still go back to the pool";
    EXPECT_EQ(recycle->poolType, PoolType::落石);
    EXPECT_TRUE(recycle->isAutoActiveRecycle);
    // The tests below depend on this range: a rock must still be out 3 s after its drop and be
    // back by 8.5 s.
    EXPECT_NEAR(recycle->recycleTimer, 8, 1);
    EXPECT_NE(root->GetComponentInChildren<MeshRenderer>(true), nullptr);
}

TEST_F(FallingRockTest, TheFirstRockFallsOnTheSecondFrameThenOneEveryCoolDownPlusAFrame) {
    FallingRockLevel* level = MakeLevel({-3, 3}, 0.5f);
    Frames(1);
    // An index of -1 means that no point has been chosen yet.
    EXPECT_EQ(level->LastIndex(), -1);
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 2);
    Frames(1);
    EXPECT_NE(level->LastIndex(), -1);
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 1);
    // 25 frames of 0.02 s are exactly the cool-down, and the next rock is due only after it. The
    // two frames that follow leave one to spare.
    Frames(25);  // 0.5 s and one frame later the next
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 1);
    Frames(2);
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 0);
}

TEST_F(FallingRockTest, RockPointsAlternateStrictlyAndASinglePointIsAlwaysUsed) {
    struct Case {
        std::vector<float> xs;
        size_t pointsUsed;
    };
    for (const Case& c : {Case{{-3, 3}, 2}, Case{{0}, 1}, Case{{-4, 0, 4}, 3}}) {
        // Created empty and filled before the first frame is stepped, so the level has its points
        // by the time it drops.
        FallingRockLevel* level = MakeLevel({}, 0.1f);
        for (float x : c.xs) {
            Transform* p = GameObject::Create("Point", level->transform())->transform();
            p->SetPosition({x, 6, 0});
            level->generateRockPoints.emplace_back(p);
        }
        std::vector<float> dropped;
        // A cool-down of 0.1 s is 5 frames, plus one, so 400 frames bring about 66 drops, well
        // above the 40 required.
        for (int i = 0; i < 400; ++i) {
            Frames(1);
            if (float x; DroppedThisFrame(x)) dropped.push_back(x);
        }
        ASSERT_GE(dropped.size(), 40u);
        std::set<float> used(dropped.begin(), dropped.end());
        EXPECT_EQ(used.size(), c.pointsUsed) << c.xs.size() << " points";
        // A single point has to repeat, so it is left out of this check.
        for (size_t i = 1; i < dropped.size() && c.xs.size() > 1; ++i)
            ASSERT_NE(dropped[i], dropped[i - 1]) << "drop " << i << " of " << c.xs.size() << " points";
        if (c.xs.size() == 2) {
            // With two points, never repeating means that each drop lands where the one two before
            // it did.
            for (size_t i = 2; i < dropped.size(); ++i) ASSERT_EQ(dropped[i], dropped[i - 2]);
        }
        // Ends this level's drops before the next case starts. Rocks it left behind are already
        // below 6 m and are not counted as new drops.
        Object::Destroy(level->gameObject());
        Frames(1);
    }
}

TEST_F(FallingRockTest, ARockOnWaterGoesBackAtOnce) {
    WaterBox({5, 0.5f, 0}, {4, 1, 4});
    // The cool-down of 100 s keeps the test to a single rock.
    MakeLevel({5}, 100);
    Frames(2);
    ASSERT_EQ(RocksOut(), 1);
    // 100 frames are 2 s, far less than the recycle timer, so a rock that is back by then was
    // returned by the water.
    for (int i = 0; i < 100 && RocksOut() > 0; ++i) Frames(1);
    EXPECT_EQ(RocksOut(), 0);
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 2);
}

TEST_F(FallingRockTest, ARockOnTheGroundStaysThereUntilItsTimerGivesItBack) {
    MakeLevel({-5}, 100);
    Frames(2 + 150);  // 3 s: landed long ago
    ASSERT_EQ(RocksOut(), 1);
    EXPECT_LT(Rocks().front()->transform()->position().y, 1) << "resting on the ground";
    Frames(275);  // 8.5 s after the drop
    EXPECT_EQ(RocksOut(), 0);
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 2);
}

TEST_F(FallingRockTest, ARockHittingACharacterThrowsItAwayFromTheRock) {
    GameObject* runner = GameObject::Create("Runner");
    // Standing 0.3 m to the +x side of the falling rock, so "away from it" means a positive x and,
    // as the rock comes from above, a negative y.
    runner->transform()->SetPosition({0.3f, 0.5f, 0});
    runner->AddComponent<BoxCollider>()->SetSize({0.6f, 1, 0.6f});
    runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* victim = runner->AddComponent<Victim>();
    MakeLevel({0}, 100);
    for (int i = 0; i < 150 && victim->deaths == 0; ++i) Frames(1);
    ASSERT_EQ(victim->deaths, 1);
    EXPECT_EQ(victim->plainDeaths, 0);
    EXPECT_LT(victim->lastForce.y, 0) << "from above";
    EXPECT_GT(victim->lastForce.x, 0);
}

TEST_F(FallingRockTest, ALevelWithoutPointsSaysSoAndDropsNothing) {
    MakeLevel({}, 0.1f);
    // 1.2 s is many cool-downs of 0.1 s, so a count of one also shows that the message is not
    // repeated for each missed drop.
    Frames(60);
    EXPECT_EQ(pool->QueuedCount(PoolType::落石), 2);
    EXPECT_EQ(log.Count("落石关卡 RockLevel 没有落石点，不会落石"), 1);
}

TEST_F(FallingRockTest, FiftyThousandFramesOfRocksDoNotGrowTheScene) {
    // Lies under the point at x 6 only, so the run mixes rocks returned by water with rocks
    // returned by their timer.
    WaterBox({6, 0.5f, 0}, {4, 1, 4});
    MakeLevel({-6, 6, 0}, 0.5f);
    Frames(5000);  // long enough for the first rocks to come back from the ground
    // Taken after 100 s, when the pool has grown as far as it needs to; from here on drops must
    // reuse rocks.
    const size_t objectsWarm = engine.activeScene().objectCount();
    int mostOut = 0;
    // 90 rounds of 500 frames, which with the warm-up make 50,000.
    for (int i = 0; i < 45000; i += 500) {
        Frames(500);
        mostOut = std::max(mostOut, RocksOut());
    }
    EXPECT_EQ(engine.activeScene().objectCount(), objectsWarm) << "every rock went back to the pool";
    // One drop every 26 frames is one per 0.52 s, so 8 s on the ground means about 16 rocks out at
    // once.
    EXPECT_LE(mostOut, 17) << "about 8 s worth of rocks on the ground at most";
}

}  // namespace
}  // namespace course_test
