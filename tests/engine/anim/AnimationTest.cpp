#include <gtest/gtest.h>

#include "AnimRig.h"
#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace anim_test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A chest whose "Lid" swings open by -80° about X in 0.5 s.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimTypes();
        chest = GameObject::Create("Chest");
        lid = GameObject::Create("Lid", chest->transform())->transform();
        ClipBuilder open("Open", 0.5f, false);
        open.Rotation("Lid", {{0, {0, 0, 0}}, {0.5f, {-80, 0, 0}}}, KeyTangents::Linear);
        openClip = open.Build();
    }

    Animation* AddAnimation(bool playAutomatically) {
        chest->SetActive(false);  // so that the fields are in place before OnEnable, as a loader does it
        Animation* a = chest->AddComponent<Animation>();
        a->SetClip(openClip);
        a->playAutomatically = playAutomatically;
        chest->SetActive(true);
        return a;
    }

    Engine engine;
    AnimationSystem& animation = engine.Add<AnimationSystem>();
    ScopedLogCapture log;
    GameObject* chest = nullptr;
    Transform* lid = nullptr;
    std::shared_ptr<AnimationClip> openClip;
};

TEST_F(AnimationTest, PlayRestartsFromTheStartAndReportsTheLength) {
    Animation* anim = AddAnimation(false);
    EXPECT_FLOAT_EQ(anim->GetClipLength("Open"), 0.5f);
    ASSERT_NE(anim->GetState("Open"), nullptr);
    EXPECT_FLOAT_EQ(anim->GetState("Open")->length(), 0.5f);
    EXPECT_FALSE(anim->isPlaying());

    ASSERT_TRUE(anim->Play("Open"));
    engine.RunFrames(15, kFrame);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_NEAR(DegreesFrom(lid, {-40, 0, 0}), 0, 0.05f);

    ASSERT_TRUE(anim->Play("Open"));
    EXPECT_EQ(anim->GetState("Open")->time, 0);
    engine.Frame(kFrame);
    EXPECT_NEAR(DegreesFrom(lid, {-80.0f / 30, 0, 0}), 0, 0.05f) << "one frame into the restarted clip";
}

TEST_F(AnimationTest, AClipThatDoesNotLoopHoldsItsLastFrameAndStops) {
    Animation* anim = AddAnimation(false);
    anim->Play();
    engine.RunFrames(40, kFrame);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_LT(DegreesFrom(lid, {-80, 0, 0}), 0.01f);
    lid->SetLocalRotation(Quat::Identity());
    engine.RunFrames(2, kFrame);
    EXPECT_LT(DegreesFrom(lid, {0, 0, 0}), 0.01f) << "a stopped player writes nothing";
}

TEST_F(AnimationTest, ALoopingClipWrapsUntilStopped) {
    Animation* anim = AddAnimation(false);
    ClipBuilder spin("Spin", 1, true);
    spin.Position("Lid", {{0, {0, 0, 0}}, {1, {0, 1, 0}}}, KeyTangents::Linear);
    anim->AddClip(spin.Build());
    anim->Play("Spin");
    engine.RunFrames(90, kFrame);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_NEAR(lid->localPosition().y, 0.5f, 1e-4f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, PlayAutomaticallyPlaysTheDefaultClipOnEnable) {
    Animation* anim = AddAnimation(true);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    engine.RunFrames(15, kFrame);
    EXPECT_NEAR(DegreesFrom(lid, {-40, 0, 0}), 0, 0.05f);
    chest->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, AnUnknownClipIsLoggedAndNotPlayed) {
    Animation* anim = AddAnimation(false);
    EXPECT_FALSE(anim->Play("Close"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation on \"Chest\": no clip named \"Close\""));
    EXPECT_EQ(anim->GetState("Close"), nullptr);
    EXPECT_EQ(anim->GetClipCount(), 1);
}

}  // namespace
