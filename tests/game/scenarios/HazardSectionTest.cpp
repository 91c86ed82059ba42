// The shipped game scene's second section, headless: every hazard runs as placed, the boat
// shuttles between its docks, the rocks come from the pool and go back to it, and start-up names
// only the pool kinds that have no template yet.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "EngineSystems.h"
#include "RegisterAllTypes.h"
#include "ShippedGameScene.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/core/PoolManger.h"
#include "game/course/Axe.h"
#include "game/course/Boat.h"
#include "game/course/FallingRockLevel.h"
#include "game/course/RollingLog.h"
#include "game/course/RotatingPlatform.h"
#include "game/player/MyCharacterController.h"
#include "sdk/ad/AdStandIn.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class HazardSection : public ShippedGameScene {
protected:
    HazardSection() : ShippedGameScene({1920, 1080}) {}
    template <typename T>
    static T* Find(const char* path) {
        engine::GameObject* section = engine::GameObject::Find("Section2");
        engine::Transform* t = section ? section->transform()->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
};

TEST_F(HazardSection, StartUpFindsATemplateForEveryPoolKind) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.RunFrames(5, kFrame);
    for (const auto& line : log.lines) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        EXPECT_NE(line.text.rfind("对象池 ", 0), 0u) << line.text;
    }
    EXPECT_EQ(log.Count("对象池生成物体出错 找不到对应预制体"), 0);
    ASSERT_NE(game::PoolManger::Instance(), nullptr);
    // The rock kind's own start count made (the three rock falls keep more out than `num`); each of
    // the scene's rock falls (two on the course, one in the challenge world) has taken its first.
    std::vector<game::FallingRockLevel*> levels;
    engine::GameObject::FindObjectsOfType(levels);
    EXPECT_EQ(levels.size(), 3u);
    const int rocks = game::PoolManger::Instance()->StartCount(game::PoolType::落石);
    EXPECT_EQ(rocks, 14);
    EXPECT_EQ(game::PoolManger::Instance()->QueuedCount(game::PoolType::落石), rocks - static_cast<int>(levels.size()));
    EXPECT_EQ(game::PoolManger::Instance()->QueuedCount(game::PoolType::背包UI物品), 5) << "the bag's entry widgets";
}

TEST_F(HazardSection, EveryHazardRunsAsPlacedAndTheSceneDoesNotGrow) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.RunFrames(2, kFrame);
    auto* axe = Find<game::Axe>("Hazards/AxeGate/Axe");
    auto* log = Find<game::RollingLog>("Hazards/RollingLog");
    auto* boat = Find<game::Boat>("Hazards/Boat");
    auto* rocks = Find<game::FallingRockLevel>("RockFall");
    auto* platform = Find<game::RotatingPlatform>("Hazards/RotatingPlatform");
    ASSERT_TRUE(axe && log && boat && rocks && platform);
    auto* boatBody = boat->gameObject()->GetComponent<engine::Rigidbody>();
    const float low = boat->mnPos->position().z, high = boat->mxPos->position().z;

    int boatTurns = 0, logDrops = 0, logReturns = 0, rockDrops = 0;
    bool wasTurning = false, wasInWater = false;
    int lastRock = -1;
    float axeLowest = 0, boatMin = 1e9f, boatMax = -1e9f;
    size_t objectsAfterWarmUp = 0;
    for (int frame = 0; frame < 12000; ++frame) {
        engine.Frame(kFrame);
        if (frame == 2400) objectsAfterWarmUp = engine.activeScene().objectCount();
        axeLowest = std::min(axeLowest, axe->SwingAngle());
        if (boat->IsTurning() && !wasTurning) ++boatTurns;
        wasTurning = boat->IsTurning();
        boatMin = std::min(boatMin, boatBody->position().z);
        boatMax = std::max(boatMax, boatBody->position().z);
        if (log->IsDropSea() && !wasInWater) ++logDrops;
        if (!log->IsDropSea() && wasInWater) {
            ++logReturns;
            EXPECT_TRUE(log->gameObject()->GetComponentInChildren<engine::MeshRenderer>()->enabled());
        }
        wasInWater = log->IsDropSea();
        // With two points every drop changes the point, so counting changes counts drops.
        if (rocks->LastIndex() != lastRock) {
            ++rockDrops;
            lastRock = rocks->LastIndex();
        }
    }
    const float minutes = 12000 * kFrame / 60;
    EXPECT_LT(axeLowest, -0.5f) << "the axe swings";
    EXPECT_GE(boatTurns, 6) << "over " << minutes << " minutes the boat shuttles";
    EXPECT_LE(boatMin, low + 0.1f);
    EXPECT_GE(boatMax, high - 0.1f);
    EXPECT_GT(boatMin, low - 0.2f) << "and stays between its docks";
    EXPECT_LT(boatMax, high + 0.2f);
    EXPECT_GE(logDrops, 5) << "the log rolls into the water again and again";
    EXPECT_GE(logReturns, logDrops - 1);
    EXPECT_GE(rockDrops, 70) << "one rock every 2.5 s and a frame";
    EXPECT_EQ(engine.activeScene().objectCount(), objectsAfterWarmUp) << "every rock went back to the pool";
    EXPECT_FALSE(engine::GameObject::FindObjectOfType<game::MyCharacterController>()->isDie)
        << "the start area is out of every hazard's reach";
}

}  // namespace

namespace {

TEST_F(HazardSection, ThePlayerRidesTheShippedBoatAcrossAndTheRotatingPlatformRound) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.RunFrames(2, kFrame);
    auto* character = engine::GameObject::FindObjectOfType<game::MyCharacterController>();
    auto* boat = Find<game::Boat>("Hazards/Boat");
    auto* platform = Find<game::RotatingPlatform>("Hazards/RotatingPlatform");
    ASSERT_TRUE(character && boat && platform);
    auto* boatBody = boat->gameObject()->GetComponent<engine::Rigidbody>();

    // Standing on the deck at the near dock, the player crosses with the boat to the far one.
    character->rb->SetPosition(boatBody->position() + engine::Vector3(0, 0.05f, -1));
    int frames = 0;
    while (!boat->IsTurning() && frames < 1200) {
        engine.Frame(kFrame);
        ++frames;
    }
    ASSERT_TRUE(boat->IsTurning()) << "the boat never reached its far end";
    EXPECT_FALSE(character->isDie);
    EXPECT_LT(std::abs(character->rb->position().z - (boatBody->position().z - 1)), 0.5f) << "carried all the way";
    EXPECT_GT(character->rb->position().z, 140);
    EXPECT_EQ(boat->BoatCharacter(), character);

    // On the platform, 2 m from its centre: carried round, still on it, alive.
    const engine::Vector3 centre = platform->transform()->position();
    character->rb->SetPosition(centre + engine::Vector3(2, 0.3f, 0));
    engine.RunFrames(180, kFrame);
    const engine::Vector3 p = character->rb->position();
    EXPECT_FALSE(character->isDie);
    EXPECT_EQ(platform->Character(), character);
    EXPECT_NEAR(engine::Distance(engine::Vector3(p.x, 0, p.z), engine::Vector3(centre.x, 0, centre.z)), 2, 0.3f);
    EXPECT_GT(engine::Distance(p, centre + engine::Vector3(2, 0.3f, 0)), 1.5f) << "it went round with the platform";
}

}  // namespace

namespace {

TEST_F(HazardSection, EveryShippedHazardKillsAPlayerStandingInItsWay) {
    // Each hazard is first let swing or turn away from the spot, so the kill comes from its motion.
    auto angleOf = [](const char* path) {
        engine::Transform* t = engine::GameObject::Find("Section2")->transform()->Find(path);
        return t ? t->eulerAngles() : engine::Vector3(0.0f);
    };
    struct Case {
        const char* hazard;
        engine::Vector3 stand;
        std::function<bool()> away;
        int withinFrames;
    };
    const Case cases[] = {
        {"axe",
         {0, 0.05f, 68},
         [&] { return std::abs(Find<game::Axe>("Hazards/AxeGate/Axe")->SwingAngle()) > 0.6f; },
         200},
        {"pendulum",
         {0, 0.05f, 79.1f},
         [&] { return std::abs(angleOf("Hazards/PendulumGate/Pendulum").z - 180) < 30; },
         300},
        {"stakes",
         {2.2f, 0.05f, 90.2f},
         [&] { return std::abs(std::fmod(angleOf("Hazards/PlumStakes/Stakes").y, 90.0f) - 45) < 10; },
         200},
        {"log", {0, 0.05f, 112}, [] { return true; }, 900},
        {"rocks", {1, 0.05f, 124}, [] { return true; }, 500},
    };
    // Each death asks for an interstitial, which would stand time still over the next case (the
    // advertising service outlives the scene): this test is about the hazards, so none is filled.
    sdk::AdStandIn::Current().settings.loadResult = sdk::AdLoadResult::NoFill;
    for (const Case& c : cases) {
        ASSERT_TRUE(engine.LoadSceneNow(1));
        engine.RunFrames(60, kFrame);
        for (int i = 0; i < 600 && !c.away(); ++i) engine.Frame(kFrame);
        ASSERT_TRUE(c.away()) << c.hazard;
        auto* character = engine::GameObject::FindObjectOfType<game::MyCharacterController>();
        ASSERT_NE(character, nullptr);
        character->rb->SetPosition(c.stand);
        engine.RunFrames(3, kFrame);
        EXPECT_FALSE(character->isDie) << "the " << c.hazard << " was not out of the way";
        int frames = 0;
        while (!character->isDie && frames < c.withinFrames) {
            engine.Frame(kFrame);
            ++frames;
        }
        EXPECT_TRUE(character->isDie) << "the " << c.hazard << " never hit";
        EXPECT_GT(character->rb->position().y, -1) << "the " << c.hazard << " killed, not the water";
    }
}

}  // namespace
