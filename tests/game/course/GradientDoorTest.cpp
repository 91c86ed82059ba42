// Checkpoint doors with the real character and physics: only the player counts, a door further
// along becomes the checkpoint and a checkpoint door pays, a restart forgets the checkpoint (so
// doors pay again), and revival lands at the checkpoint's revive point or, without one, at home.

#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "engine/physics/SphereCollider.h"
#include "game/course/GradientDoor.h"
#include "game/course/RegisterCourseTypes.h"
#include "game/world/Portal.h"
#include "game/world/WorldPortal.h"

namespace player_test {
namespace {

class GradientDoorTest : public PlayerScene {
protected:
    GradientDoorTest() {
        RegisterCourseTypes();
        GameObject* home = GameObject::Create("HomePortal");
        GameObject* point = GameObject::Create("Point", home->transform());
        point->transform()->SetPosition({0, 0, -20});
        Portal* portal = home->AddComponent<Portal>();
        portal->portalPoint = point->transform();
        gm->spawanPortal = portal;
        gm->gameData->coinNum = 0;
    }

    /// A trigger volume across the path at z with its revive point 1 m further.
    GradientDoor* Door(int idx, float z, GradientDoorType type = GradientDoorType::检查点) {
        GameObject* go = GameObject::Create("Door" + std::to_string(idx));
        go->transform()->SetPosition({0, 2, z});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({6, 4, 0.6f});
        box->SetIsTrigger(true);
        GameObject* revive = GameObject::Create("RevivePoint", go->transform());
        revive->transform()->SetPosition({0, 0, z + 1});
        GradientDoor* door = go->AddComponent<GradientDoor>();
        door->doorIdx = idx;
        door->gradientDoorType = type;
        door->revivePoint = revive->transform();
        gm->allGradientDoors.emplace_back(door);
        return door;
    }

    /// The character, held by the service as the scene's player (found at creation in the game).
    void Spawn() {
        SpawnCharacter({0, 0, 0});
        gm->player = character;
    }

    /// Puts the character into the door's volume and lets the trigger step run.
    void WalkInto(const GradientDoor* door) {
        Place({0, 0, door->transform()->position().z});
        Frames(3);
    }
    void Place(const Vector3& p) {
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition(p);
        gm->MoveCharacterToPoint(target->transform());
        Object::Destroy(target);
        Frames(3);  // out of every door again
    }
    int Checkpoint() const { return gm->currentCheckPointDoor ? gm->currentCheckPointDoor->doorIdx : -1; }
};

TEST_F(GradientDoorTest, DoorsEnteredTwoOneThreeMoveTheCheckpointForwardOnlyAndPayTwice) {
    GradientDoor* door1 = Door(1, 10);
    GradientDoor* door2 = Door(2, 20);
    GradientDoor* door3 = Door(3, 30);
    Spawn();
    const struct {
        GradientDoor* door;
        int checkpoint;
        int coins;
    } steps[] = {{door2, 2, 100}, {door1, 2, 100}, {door3, 3, 200}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.door->gameObject()->name());
        WalkInto(step.door);
        EXPECT_EQ(Checkpoint(), step.checkpoint);
        EXPECT_EQ(gm->gameData->coinNum, step.coins);
        Place({0, 0, 0});
    }
    EXPECT_EQ(log.Count("进入检查点：门 1（Door1）"), 1) << "each entry is logged, adopted or not";
}

TEST_F(GradientDoorTest, OnlyACheckpointDoorPaysAndARestartPaysAgain) {
    GradientDoor* start = Door(0, 5, GradientDoorType::起点);
    GradientDoor* check = Door(1, 15);
    GradientDoor* finish = Door(2, 25, GradientDoorType::终点);
    Spawn();
    WalkInto(start);
    EXPECT_EQ(Checkpoint(), 0);
    EXPECT_EQ(gm->gameData->coinNum, 0);
    WalkInto(check);
    EXPECT_EQ(gm->gameData->coinNum, 100);
    WalkInto(finish);
    EXPECT_EQ(Checkpoint(), 2);
    EXPECT_EQ(gm->gameData->coinNum, 100);

    character->Die();
    Frames(2);
    gm->ReStartCharacter();
    Frames(2);
    EXPECT_FALSE(character->isDie);
    EXPECT_EQ(Checkpoint(), -1);
    EXPECT_NEAR(Position().z, -20, 0.1f) << "back at the home portal";
    WalkInto(check);
    EXPECT_EQ(gm->gameData->coinNum, 200);
}

TEST_F(GradientDoorTest, ARockOrALooseColliderPassingThroughChangesNothing) {
    GradientDoor* door = Door(1, 10);
    Spawn();
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({0, 6, 10});
    rock->AddComponent<SphereCollider>()->SetRadius(0.5f);
    rock->AddComponent<Rigidbody>();
    GameObject* plank = GameObject::Create("Plank");  // a static collider placed inside the volume
    plank->transform()->SetPosition({1, 1, 10});
    plank->AddComponent<BoxCollider>();
    Frames(100);
    EXPECT_LT(rock->transform()->position().y, 1.0f) << "the rock fell through the door";
    EXPECT_EQ(Checkpoint(), -1);
    EXPECT_EQ(gm->gameData->coinNum, 0);
    WalkInto(door);
    EXPECT_EQ(Checkpoint(), 1) << "the player still counts";
}

TEST_F(GradientDoorTest, RevivalIsAtTheCheckpointOrAtHomeWithoutOne) {
    GradientDoor* door = Door(1, 10);
    Spawn();
    character->Die();
    Frames(2);
    EXPECT_TRUE(gm->CanReviveCharacter());
    EXPECT_TRUE(gm->ReviveCharacter()) << "before any checkpoint: at home";
    Frames(2);
    EXPECT_FALSE(character->isDie);
    EXPECT_NEAR(Position().z, -20, 0.1f);

    WalkInto(door);
    Place({0, 0, 40});
    character->Die();
    Frames(2);
    EXPECT_TRUE(gm->ReviveCharacter());
    Frames(2);
    EXPECT_FALSE(character->isDie);
    EXPECT_NEAR(Position().z, 11, 0.1f) << "at the door's revive point";

    // With neither a checkpoint nor a home portal there is nowhere to go: the character stays dead.
    gm->ReStartCharacter();
    gm->spawanPortal.reset();
    character->Die();
    EXPECT_FALSE(gm->CanReviveCharacter());
    EXPECT_FALSE(gm->ReviveCharacter());
    EXPECT_TRUE(character->isDie);
}

TEST_F(GradientDoorTest, TheTwoWorldsMoveTheCharacterToTheirArrivalPoints) {
    Spawn();
    auto world = [](const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        GameObject* point = GameObject::Create("Point", go->transform());
        point->transform()->SetPosition(at);
        WorldPortal* portal = go->AddComponent<WorldPortal>();
        portal->portalPoint = point->transform();
        return portal;
    };
    gm->mainWorldPortal = world("MainWorld", {0, 0, 50});
    gm->challengeWorldPortal = world("ChallengeWorld", {100, 0, 0});
    gm->TransportChallengeWorld();
    Frames(2);
    EXPECT_EQ(gm->GetCurrentWorldType(), WorldType::挑战世界);
    EXPECT_NEAR(Position().x, 100, 0.1f);
    gm->TransportMainWorld();
    Frames(2);
    EXPECT_EQ(gm->GetCurrentWorldType(), WorldType::主世界);
    EXPECT_NEAR(Position().z, 50, 0.1f);
}

}  // namespace
}  // namespace player_test
