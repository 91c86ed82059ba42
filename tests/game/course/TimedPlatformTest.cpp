// The vanishing floor tile's timeline with the character standing on it, and the pumpkin waves.

#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/course/AutoDisplayGround.h"
#include "game/course/PumpkinUpDownLevel.h"
#include "game/course/RegisterCourseTypes.h"

namespace player_test {
namespace {

// Exercises two timed course pieces by stepping fixed frames: a floor tile that cycles after the
// player lands on it, and a row of pumpkins moved in waves. Each test builds its objects in code,
// sets the timings it relies on, advances with Frames or SecondsUntil, then reads the component's
// state next to what the player meets: collider, drawn alpha, body height. Frames are 0.02 s long,
// so frame counts stand for times, as 25 frames for 0.5 s. The last two tests switch an object off
// in mid-cycle and check that it starts afresh.
class TimedPlatformTest : public PlayerScene {
protected:
    TimedPlatformTest() { RegisterCourseTypes(); }

    // Checks the condition before each frame, so it returns 0 when the condition already holds.
    // Running into the limit does not fail by itself: it returns about 10 s, and the caller's
    // tighter bound on the result reports the failure.
    float SecondsUntil(const std::function<bool()>& done, float limit = 10) {
        float t = 0;
        while (!done() && t < limit) {
            Frames(1);
            t += kDt;
        }
        return t;
    }
};

TEST_F(TimedPlatformTest, ATileFadesWhileSolidIsGoneThenComesBackSolidFirst) {
    GameObject* tile = Box("Tile", {0, 2.5f, 0}, {4, 1, 4});  // top at 3 m, over the ground at 0
    auto* renderer = tile->AddComponent<MeshRenderer>();
    auto* ground = tile->AddComponent<AutoDisplayGround>();
    ground->changeTime = 1;  // emptyTime keeps its default of 1 s
    auto* collider = tile->GetComponent<Collider>();
    EXPECT_FALSE(ground->IsFadingOut());

    SpawnCharacter({0, 3.05f, 0});
    const float fading = SecondsUntil([&] { return ground->IsFadingOut(); });
    ASSERT_LT(fading, 1.0f) << "landing on the tile starts the cycle";

    // Fading: the tile is still solid and the character still stands on it.
    Frames(25);  // 0.5 s
    // Half of the 1 s fade has passed, so alpha is about 0.5. The tolerance of 0.06 allows for
    // three frames of 0.02 s, as the fade began somewhere before SecondsUntil returned.
    EXPECT_NEAR(ground->alpha(), 0.5f, 0.06f);
    EXPECT_NEAR(renderer->propertyBlock().GetColor("_BaseColor").a, ground->alpha(), 1e-6f);
    EXPECT_TRUE(collider->enabled());
    EXPECT_NEAR(Position().y, 3.0f, 0.1f);

    // Gone: about 1 s after the contact the collider goes and the character falls through.
    const float gone = SecondsUntil([&] { return !collider->enabled(); });
    // Measured from the middle of the fade: 1 s of changeTime less the 0.5 s already run.
    EXPECT_NEAR(gone, 0.5f, 0.1f);
    EXPECT_LE(ground->alpha(), 0.001f);
    Frames(25);
    EXPECT_LT(Position().y, 2.5f) << "falling";

    // Back: solid again (still invisible) after emptyTime, fully visible changeTime later.
    const float solid = SecondsUntil([&] { return collider->enabled(); });
    // The 25 frames of falling used up 0.5 s of the 1 s emptyTime, which leaves 0.5 s.
    EXPECT_NEAR(solid, 0.5f, 0.1f);
    EXPECT_TRUE(ground->IsFadingIn());
    EXPECT_LT(ground->alpha(), 0.1f);
    // IsFadingOut stays true through the gone and returning phases too, so its turning false marks
    // the end of the whole cycle, not of the first fade.
    const float visible = SecondsUntil([&] { return !ground->IsFadingOut(); });
    EXPECT_NEAR(visible, 1.0f, 0.1f);
    EXPECT_GE(ground->alpha(), 0.99f);
    EXPECT_FLOAT_EQ(ground->timer, 1.0f);
}

TEST_F(TimedPlatformTest, ABodyThatIsNotThePlayerStartsNothing) {
    GameObject* tile = Box("Tile", {0, 2.5f, 0}, {4, 1, 4});
    auto* ground = tile->AddComponent<AutoDisplayGround>();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 4, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    Frames(60);
    EXPECT_FALSE(ground->IsFadingOut());
    // The tile's top is at 3 m, so a crate resting on it has its centre at 3.5 m. This shows that
    // the crate did touch the tile, without which the check above would prove nothing.
    EXPECT_NEAR(crate->transform()->position().y, 3.5f, 0.1f);
}

TEST_F(TimedPlatformTest, PumpkinsRiseToAbsoluteHeightsAndASinkingPassSkipsThoseStillRising) {
    GameObject* row = GameObject::Create("Pumpkins");
    auto* level = row->AddComponent<PumpkinUpDownLevel>();
    for (int i = 0; i < 3; ++i) {
        GameObject* p = GameObject::Create("Pumpkin" + std::to_string(i));
        p->transform()->SetPosition({static_cast<float>(i) * 2, 5, 20});  // starts high: heights are absolute
        auto* body = p->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        p->AddComponent<SphereCollider>();
        level->pumpkins.emplace_back(body);
    }
    // Both curves are straight lines between 0 and 1, so a pumpkin's height while rising is simply
    // elapsed time × strength.
    level->upCurve = AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    level->downCurve = AnimationCurve({{0, 1, -1, -1}, {1, 0, -1, -1}});
    level->cd = 1;
    level->strength = 2;
    level->spaceTime = 0.1f;  // 3 × 0.1 s is shorter than one rise
    level->waitTime = 0.2f;
    auto height = [&](int i) { return level->pumpkins[static_cast<size_t>(i)]->position().y; };

    // 0.06 s into the rise the first pumpkin should be near 0.06 × 2 = 0.12 m, far below the 5 m
    // it was placed at.
    Frames(3);
    EXPECT_TRUE(level->IsWaveRunning());
    EXPECT_LT(height(0), 0.3f) << "from curve × strength, not from the start height";
    Frames(32);  // 0.7 s: the sinking pass ran at 0.3 + 0.2 s, while every pumpkin was still rising
    EXPECT_TRUE(level->IsMoving(0) && level->IsMoving(2));
    const float before = height(0);
    Frames(5);
    EXPECT_GT(height(0), before) << "still rising: the sinking pass left it alone";
    // About 0.8 s have run and the first rise takes cd = 1 s, so some 10 more frames finish it;
    // the cap of 20 keeps a stuck pumpkin from looping forever.
    for (int i = 0; i < 20 && level->IsMoving(0); ++i) Frames(1);
    EXPECT_FALSE(level->IsMoving(0));
    EXPECT_NEAR(height(0), 2.0f, 0.1f) << "the whole rise, never sunk";
}

TEST_F(TimedPlatformTest, ATileSwitchedOffMidCycleComesBackWholeAndStartsAgain) {
    GameObject* tile = Box("Tile", {0, 2.5f, 0}, {4, 1, 4});
    auto* renderer = tile->AddComponent<MeshRenderer>();
    auto* ground = tile->AddComponent<AutoDisplayGround>();
    auto* collider = tile->GetComponent<Collider>();
    SpawnCharacter({0, 3.05f, 0});
    ASSERT_LT(SecondsUntil([&] { return !collider->enabled(); }), 3.0f) << "gone: not solid";
    tile->SetActive(false);
    // Without the old character nothing stands on the tile when it returns, so the checks see the
    // reset state and the later cycle can only come from the new character.
    Object::Destroy(character->gameObject());
    Frames(100);  // longer than the rest of the cycle
    tile->SetActive(true);
    Frames(1);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(ground->IsFadingOut());
    EXPECT_FLOAT_EQ(ground->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetColor("_BaseColor").a, 1.0f);

    SpawnCharacter({0, 3.05f, 0});
    EXPECT_LT(SecondsUntil([&] { return ground->IsFadingOut(); }), 1.0f) << "a new step starts a new cycle";
    EXPECT_LT(SecondsUntil([&] { return !collider->enabled(); }), 1.5f);
}

TEST_F(TimedPlatformTest, APumpkinRowSwitchedOffMidWaveMovesAgainWhenSwitchedOn) {
    GameObject* row = GameObject::Create("Pumpkins");
    auto* level = row->AddComponent<PumpkinUpDownLevel>();
    GameObject* p = GameObject::Create("Pumpkin", row->transform());
    p->transform()->SetPosition({0, 0, 20});
    auto* body = p->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    p->AddComponent<SphereCollider>();
    level->pumpkins.emplace_back(body);
    level->upCurve = AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    level->downCurve = AnimationCurve({{0, 1, -1, -1}, {1, 0, -1, -1}});
    level->strength = 2;
    Frames(20);  // 0.4 s into the rise
    ASSERT_TRUE(level->IsMoving(0));
    row->SetActive(false);
    Frames(10);
    row->SetActive(true);
    Frames(2);
    // The pumpkin was in mid-rise when the row went off, so both the wave and the pumpkin's own
    // movement have to start again.
    EXPECT_TRUE(level->IsWaveRunning());
    EXPECT_TRUE(level->IsMoving(0)) << "a new wave moves the pumpkin again";
    const float before = body->position().y;
    Frames(10);
    // Only movement is asked for, not its direction or height.
    EXPECT_NE(body->position().y, before);
}

}  // namespace
}  // namespace player_test
