// The boat: cruising between its end markers, one turn-around per end even past it, and the
// riders it carries (the player and a runner) until they leave it.

#include <gtest/gtest.h>

#include "CourseTestScene.h"
#include "game/course/Boat.h"

namespace course_test {
namespace {

class BoatTest : public CourseScene {
protected:
    /// A 3 × 5 m deck at height 1 facing +z, held like the shipped boat (no tipping, no sinking).
    Boat* MakeBoat(const Vector3& at, Boat::UseLimitAxis axis, const Vector3& low, const Vector3& high,
                   bool canMove = true) {
        GameObject* go = GameObject::Create("Boat");
        go->SetLayer(kGroundLayer);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({3, 0.5f, 5});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(500);
        rb->SetUseGravity(false);
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
        Transform* mn = GameObject::Create("Low")->transform();
        mn->SetPosition(low);
        Transform* mx = GameObject::Create("High")->transform();
        mx->SetPosition(high);
        auto* boat = go->AddComponent<Boat>();
        boat->mnPos = mn;
        boat->mxPos = mx;
        boat->moveSpeed = 4;
        boat->useLimitAxis = axis;
        boat->canMove = canMove;
        body = rb;
        return boat;
    }
    /// Frames until `done`, counting the turn-arounds that start.
    template <typename Done>
    int Run(Boat* boat, int frames, Done done) {
        for (int i = 0; i < frames; ++i) {
            const bool was = boat->IsTurning();
            Frames(1);
            if (boat->IsTurning() && !was) ++turns;
            if (done()) return i + 1;
        }
        return frames;
    }
    float Z() const { return body->position().z; }

    Rigidbody* body = nullptr;
    int turns = 0;
};

TEST_F(BoatTest, ItCruisesToTheHighEndTurnsOnTheSpotAndCruisesBackToTheLowEnd) {
    Boat* boat = MakeBoat({0, 1, 2}, Boat::UseLimitAxis::Z, {0, 0, 0}, {0, 0, 20});
    Run(boat, 20, [] { return false; });
    EXPECT_NEAR(body->velocity().z, 4, 1e-3f);
    Run(boat, 400, [&] { return boat->IsTurning(); });
    ASSERT_TRUE(boat->IsTurning());
    EXPECT_GE(Z(), 20);
    EXPECT_LT(Z(), 20.1f);
    EXPECT_EQ(Magnitude(body->velocity()), 0) << "stopped for the turn";
    const float turnedAt = Z();
    // 180° at 2° a frame.
    const int turnFrames = Run(boat, 200, [&] { return !boat->IsTurning(); });
    EXPECT_NEAR(turnFrames, 90, 2);
    EXPECT_NEAR(Z(), turnedAt, 0.01f) << "it turned on the spot";
    EXPECT_NEAR(boat->transform()->forward().z, -1, 1e-4f);
    EXPECT_TRUE(boat->canMove);
    Run(boat, 700, [&] { return Z() <= 0 && boat->IsTurning(); });
    EXPECT_LE(Z(), 0);
    EXPECT_EQ(turns, 2) << "one turn at each end";
    EXPECT_NEAR(body->position().y, 1, 1e-4f);
}

TEST_F(BoatTest, ABoatPastItsEndTurnsOnlyOnceAndComesBack) {
    Boat* boat = MakeBoat({0, 1, 26}, Boat::UseLimitAxis::Z, {0, 0, 0}, {0, 0, 20});
    // Every physics step of the turn still finds the boat past its end: one turn, at the usual pace,
    // ending exactly reversed (a second turn started on top would race it to another heading).
    const int turnFrames = Run(boat, 300, [&] { return turns == 1 && !boat->IsTurning(); });
    EXPECT_NEAR(turnFrames, 91, 2);
    EXPECT_NEAR(boat->transform()->forward().z, -1, 1e-4f);
    Run(boat, 300, [&] { return Z() < 15; });
    EXPECT_LT(Z(), 15);
    EXPECT_EQ(turns, 1);
}

TEST_F(BoatTest, TheEndTestReadsTheChosenAxisAndTheHeading) {
    struct Case {
        Boat::UseLimitAxis axis;
        Vector3 at;
        float yaw;
        bool turns;
    };
    // Ends: low (0, 0, -50) ... high (10, 0.5, 50).
    const Case cases[] = {
        {Boat::UseLimitAxis::Z, {0, 1, 0}, 0, false},    // between the ends on z
        {Boat::UseLimitAxis::Y, {0, 1, 0}, 0, true},     // above the high end's height, facing away from the low end
        {Boat::UseLimitAxis::Y, {0, 1, 0}, 180, false},  // same height, heading to the low end: not there
        {Boat::UseLimitAxis::X, {-1, 1, 0}, 180, true},  // below the low end on x, heading to it
        {Boat::UseLimitAxis::X, {-1, 1, 0}, 0, false},   // below it but heading away
    };
    for (const Case& c : cases) {
        Boat* boat = MakeBoat(c.at, c.axis, {0, 0, -50}, {10, 0.5f, 50});
        boat->moveSpeed = 0;
        boat->transform()->SetRotation(Quat::Euler(0, c.yaw, 0));
        Frames(1);
        EXPECT_EQ(boat->IsTurning(), c.turns) << "axis " << static_cast<int>(c.axis) << " yaw " << c.yaw;
        Object::Destroy(boat->gameObject());
        Frames(1);
    }
}

TEST_F(BoatTest, AStillBoatWaitsUntilAFinishedTurnLetsItCruise) {
    Boat* boat = MakeBoat({0, 1, 5}, Boat::UseLimitAxis::Z, {0, 0, 0}, {0, 0, 20}, false);
    Run(boat, 100, [] { return false; });
    EXPECT_NEAR(Z(), 5, 1e-4f);
    EXPECT_EQ(turns, 0);
}

TEST_F(BoatTest, ThePlayerAndARunnerOnBoardBothRideAndAJumpOffClearsThePlayersSpeed) {
    ground->transform()->SetPosition({0, -10, 0});
    Boat* boat = MakeBoat({0, 1, 0}, Boat::UseLimitAxis::Z, {0, 0, -100}, {0, 0, 100});
    SpawnCharacter({-0.7f, 1.3f, 0});
    GameObject* runner = GameObject::Create("Runner");
    runner->transform()->SetPosition({0.8f, 1.6f, 0});
    runner->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    runner->AddComponent<Rigidbody>();
    auto* rider = runner->AddComponent<Rider>();
    Frames(30);
    ASSERT_EQ(boat->BoatCharacter(), character);
    EXPECT_EQ(boat->NpcCount(), 1u);
    EXPECT_NEAR(Distance(character->outSideSpeed, {0, 0, 4}), 0, 0.05f);
    EXPECT_NEAR(Distance(rider->speed, {0, 0, 4}), 0, 0.05f);
    const float before = Position().z;
    Frames(50);
    EXPECT_NEAR(Position().z - before, 4, 0.3f) << "the standing player moved with the boat for a second";
    EXPECT_FALSE(character->isDie);

    stick->pressJump = true;
    bool cleared = false;
    for (int i = 0; i < 30 && !cleared; ++i) {
        Frames(1);
        cleared = character->jumpUping && Magnitude(character->outSideSpeed) == 0;
    }
    EXPECT_TRUE(cleared);
    EXPECT_EQ(boat->BoatCharacter(), nullptr);
    EXPECT_NEAR(Distance(rider->speed, {0, 0, 4}), 0, 0.05f) << "the runner still rides";

    runner->SetActive(false);  // its contact ends
    Frames(1);
    EXPECT_EQ(boat->NpcCount(), 0u);
    EXPECT_EQ(Magnitude(rider->speed), 0);
}

TEST_F(BoatTest, AStandingPlayerKeepsItsDeckSpotAtEverySpeedFactor) {
    ground->transform()->SetPosition({0, -10, 0});
    for (float factor : {0.5f, 1.0f, 3.0f}) {
        Boat* boat = MakeBoat({0, 1, 0}, Boat::UseLimitAxis::Z, {0, 0, -100}, {0, 0, 100});
        SpawnCharacter({0, 1.3f, 0});
        gm->fixedSpeed = factor;
        Frames(30);
        ASSERT_EQ(boat->BoatCharacter(), character) << factor;
        const float spot = Position().z - Z();
        Frames(100);
        EXPECT_NEAR(Position().z - Z(), spot, 0.05f) << factor << ": two seconds on board";
        EXPECT_GT(Position().y, 1.0f) << factor;
        Object::Destroy(character->gameObject());
        Object::Destroy(boat->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace course_test
