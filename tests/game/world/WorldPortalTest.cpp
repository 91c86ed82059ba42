// The world panel through the world portals and the shipped panel: the world buttons by current
// world, a challenge entry spent and saved, the refusal with none left, and runners opening nothing.

#include <gtest/gtest.h>

#include "WorldTestScene.h"

namespace world_test {
namespace {

// Two gates stand 600 apart on ground of their own, so the character's x alone tells which world
// it arrived in. The constructor hands both gates to the game service and grants five challenge
// entries; a test that needs another count sets it before walking in.
class WorldPortalTest : public WorldScene {
protected:
    WorldPortalTest() {
        mainGate = MakeGate("MainWorldPortal", {0, 0, 0});
        challengeGate = MakeGate("ChallengeWorldPortal", {600, 0, 0});
        gm->mainWorldPortal = mainGate;
        gm->challengeWorldPortal = challengeGate;
        gm->gameData->challengeWorldNum = 5;
    }

    WorldPortal* MakeGate(const std::string& name, const Vector3& at) {
        Box(name + "Ground", at + Vector3{0, -0.5f, 0}, {20, 1, 20});
        GameObject* go = Volume(name, at, {2.7f, 3.1f, 1});
        GameObject* point = GameObject::Create("Point", go->transform());
        // The gate's volume reaches only to z -0.5 in front, so a character arriving at -3 stands
        // outside the trigger and does not open the panel again by arriving.
        point->transform()->SetPosition(at + Vector3{0, 0, -3});
        WorldPortal* gate = go->AddComponent<WorldPortal>();
        gate->portalPoint = point->transform();
        return gate;
    }

    // A missing button counts as not usable, so the negative checks alone do not prove that the
    // button exists; the positive checks in the other world do.
    bool Usable(const Ref<Button>& b) const { return b && b->IsInteractable(); }

    WorldPortal* mainGate = nullptr;
    WorldPortal* challengeGate = nullptr;
};

TEST_F(WorldPortalTest, EnteringTheChallengeWorldSpendsOneEntryAndTheButtonsFollowTheWorld) {
    Spawn();
    WalkInto(mainGate);
    ASSERT_TRUE(Shown(worldPanel()));
    EXPECT_FALSE(Usable(worldPanel().mainWorldBtn));
    EXPECT_TRUE(Usable(worldPanel().challengeBtn));
    EXPECT_EQ(TextOf(worldPanel().challengeTxt), "今日次数5/5");

    // Read just before the press, so that saves made while spawning or walking are not counted.
    const int savesBefore = worldSaves;
    Press(worldPanel().challengeBtn);
    EXPECT_EQ(gm->GetChallengeWorldNum(), 4);
    EXPECT_EQ(worldSaves, savesBefore + 1);
    EXPECT_EQ(gm->GetCurrentWorldType(), WorldType::挑战世界);
    EXPECT_EQ(TextOf(worldPanel().challengeTxt), "4/5") << "shown while the panel closes";
    // Gives the panel time to close and the physics time to settle the moved character before its
    // position is read.
    Frames(20);
    EXPECT_FALSE(Shown(worldPanel()));
    EXPECT_NEAR(Position().x, challengeGate->portalPoint->position().x, 0.05f);
    EXPECT_NEAR(Position().z, challengeGate->portalPoint->position().z, 0.05f);

    // The challenge world's own gate: the reverse buttons, the count refilled into the label.
    WalkInto(challengeGate);
    ASSERT_TRUE(Shown(worldPanel()));
    EXPECT_TRUE(Usable(worldPanel().mainWorldBtn));
    EXPECT_FALSE(Usable(worldPanel().challengeBtn));
    EXPECT_EQ(TextOf(worldPanel().challengeTxt), "今日次数4/5");
    Press(worldPanel().mainWorldBtn);
    Frames(20);
    EXPECT_EQ(gm->GetCurrentWorldType(), WorldType::主世界);
    EXPECT_EQ(gm->GetChallengeWorldNum(), 4) << "going home is free";
    EXPECT_NEAR(Position().x, mainGate->portalPoint->position().x, 0.05f);
    EXPECT_FALSE(Shown(worldPanel()));
}

TEST_F(WorldPortalTest, WithNoEntryLeftTheTipSaysSoAndTheCharacterStays) {
    gm->gameData->challengeWorldNum = 0;
    Spawn();
    WalkInto(mainGate);
    EXPECT_EQ(TextOf(worldPanel().challengeTxt), "今日次数0/5");
    const int savesBefore = worldSaves;
    Press(worldPanel().challengeBtn);
    Frames(20);
    EXPECT_EQ(gm->GetChallengeWorldNum(), 0);
    // A refused entry writes no save, since nothing was spent.
    EXPECT_EQ(worldSaves, savesBefore);
    EXPECT_EQ(gm->GetCurrentWorldType(), WorldType::主世界);
    EXPECT_TRUE(Shown(worldPanel())) << "the panel stays open";
    EXPECT_TRUE(Shown(tipsPanel()));
    EXPECT_EQ(TextOf(tipsPanel().successInfo), "今日挑战次数不足");
    // The main gate is near x 0 and the challenge arrival point at 600, so any bound well between
    // them shows that no teleport took place.
    EXPECT_LT(Position().x, 100.0f);
}

TEST_F(WorldPortalTest, ARunnerOpensNothingAndLeavingTheGateClosesThePanel) {
    Spawn();
    // The runner stands in the middle of the gate's volume, so the trigger is really touched and
    // the panel stays off because of who touched it.
    Runner(mainGate->transform()->position() + Vector3{0, 1, 0});
    Frames(10);
    EXPECT_FALSE(worldPanel().gameObject()->activeSelf());
    EXPECT_FALSE(mainGate->mcc);
    WalkInto(mainGate);
    EXPECT_TRUE(Shown(worldPanel()));
    // The gate remembers this very character, not merely something that entered.
    EXPECT_EQ(mainGate->mcc.get(), character);
    WalkOut();
    EXPECT_FALSE(Shown(worldPanel()));
}

}  // namespace
}  // namespace world_test
