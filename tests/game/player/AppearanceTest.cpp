// The character rig prefab, skins and wings: what the binding finds and wears, and how a skin or
// wing change moves the wing, the bonuses and the save.

#include <gtest/gtest.h>

#include <vector>

#include "PlayerTestScene.h"
#include "engine/physics/Collider.h"

namespace player_test {
namespace {

class AppearanceTest : public PlayerScene {
protected:
    /// Children of the wing bone whose names mark them as wings.
    int WingCount() const {
        int n = 0;
        Transform* bone = character->wingHangPoint.get();
        for (int i = 0; bone && i < bone->childCount(); ++i)
            if (!bone->GetChild(i)->gameObject()->IsDestroyRequested() &&
                bone->GetChild(i)->gameObject()->name().find("Wings") != std::string::npos)
                ++n;
        return n;
    }
    std::string FirstChildName() const { return character->transform()->GetChild(0)->gameObject()->name(); }
};

TEST_F(AppearanceTest, TheRigPrefabGivesTheControllerAllItsPartsAndHazardsFindItsKillInterface) {
    SpawnCharacter();
    ASSERT_TRUE(character->rb);
    EXPECT_EQ(character->rb->gameObject(), character->gameObject());
    EXPECT_EQ(character->thisCameraTarget->gameObject()->name(), "CameraTarget");
    EXPECT_EQ(character->petFollowPoint->gameObject()->name(), "PetFollowTarget");
    EXPECT_EQ(character->groundCheckPoint.size(), 5u);
    EXPECT_EQ(character->fallWallCheckPoint.size(), 3u);
    EXPECT_EQ(camera->target(), character->thisCameraTarget.get());

    std::vector<Collider*> colliders;
    character->GetComponentsInChildren(colliders);
    ASSERT_FALSE(colliders.empty());
    for (Collider* c : colliders) {
        // Trigger hazards look on the collider's parent, solid ones on the body's object.
        ASSERT_NE(c->transform()->parent(), nullptr);
        EXPECT_NE(c->transform()->parent()->GetComponent<IDie>(), nullptr);
        EXPECT_NE(c->attachedRigidbody()->GetComponent<IDie>(), nullptr);
        EXPECT_EQ(c->material().friction, 0.0f);
    }
}

TEST_F(AppearanceTest, BindingWearsTheSavedSkinAndWingFirstAmongTheChildren) {
    record().currentWingIdx = 0;
    SpawnCharacter();
    Frames(1);  // the placeholder model goes at the end of the frame
    EXPECT_EQ(FirstChildName(), "Skin_01(Clone)");
    EXPECT_EQ(character->transform()->Find("Model"), nullptr);
    ASSERT_TRUE(character->animator);
    EXPECT_EQ(character->animator->gameObject()->name(), "Skin_01(Clone)");
    ASSERT_TRUE(character->wingHangPoint);
    EXPECT_TRUE(character->wingHangPoint->IsChildOf(character->transform()->GetChild(0)));
    EXPECT_EQ(WingCount(), 1);
    EXPECT_FLOAT_EQ(gm->wingSpeedBuff, 0.05f);
    EXPECT_FLOAT_EQ(gm->wingJumpBuff, 0.05f);
}

TEST_F(AppearanceTest, ChangingTheSkinKeepsExactlyOneWingOnTheNewModel) {
    record().currentWingIdx = 0;
    SpawnCharacter();
    character->SetSkin(1);
    // Within the same frame the new model is already the one found.
    EXPECT_EQ(FirstChildName(), "Skin_02(Clone)");
    EXPECT_EQ(character->animator->gameObject()->name(), "Skin_02(Clone)");
    EXPECT_TRUE(character->wingHangPoint->IsChildOf(character->transform()->GetChild(0)));
    EXPECT_EQ(WingCount(), 1);
    Frames(1);
    EXPECT_EQ(record().currentSkinIdx, 1);
    EXPECT_EQ(record().currentWingIdx, 0);
    int models = 0;
    for (int i = 0; i < character->transform()->childCount(); ++i)
        models += character->transform()->GetChild(i)->gameObject()->name().rfind("Skin_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(models, 1);
    EXPECT_TRUE(character->rb->useGravity());
}

TEST_F(AppearanceTest, TakingTheWingOffZeroesTheBonusesStoresMinusOneAndSaves) {
    record().currentWingIdx = 0;
    SpawnCharacter();
    const int savesBefore = saves;
    character->SetWing(-1);
    EXPECT_EQ(WingCount(), 0);
    EXPECT_EQ(gm->wingSpeedBuff, 0.0f);
    EXPECT_EQ(gm->wingJumpBuff, 0.0f);
    EXPECT_EQ(record().currentWingIdx, -1);
    EXPECT_EQ(character->GetCurrentEquipWing(), -1);
    EXPECT_EQ(saves, savesBefore + 1);

    character->SetWing(0);
    character->SetWing(0);  // the same wing again: re-created, still one, saved again
    EXPECT_EQ(WingCount(), 1);
    EXPECT_FLOAT_EQ(gm->wingSpeedBuff, 0.05f);
    EXPECT_EQ(saves, savesBefore + 3);
}

TEST_F(AppearanceTest, WingBonusesReachTheRunAndTheJumpAtHalfStrength) {
    record().currentWingIdx = 2;  // speed 0.12, jump 0.1
    gm->prefabObjectDic["Prefab/Wings/Wing_03"] = gm->prefabObjectDic["Prefab/Wings/Wing_01"];
    SpawnCharacter();
    stick->move = {0, 1};
    Frames(10);
    EXPECT_NEAR(Velocity().z, record().characterMoveSpeed + 0.06f, 0.002f);
    stick->move = {0, 0};
    Frames(3);
    stick->pressJump = true;
    Frames(2);
    EXPECT_NEAR(Velocity().y, 7.0f + 0.05f - 9.81f * kDt, 0.05f);
}

TEST_F(AppearanceTest, AMissingSkinRowOrTemplateKeepsTheCurrentModel) {
    SpawnCharacter();
    gm->prefabObjectDic["Prefab/Characters/Character_03"] = nullptr;  // a template that failed to load
    for (int skin : {99, 2}) {
        character->SetSkin(skin);
        Frames(1);
        EXPECT_EQ(FirstChildName(), "Skin_01(Clone)") << skin;
        EXPECT_EQ(record().currentSkinIdx, 0) << skin;
        EXPECT_TRUE(character->animator);
    }
}

}  // namespace
}  // namespace player_test
