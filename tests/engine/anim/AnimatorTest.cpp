#include <gtest/gtest.h>

#include "engine/platform/AllocationCounter.h"
#include "AnimRig.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"

using namespace engine;
using namespace anim_test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimTypes();
        rig = MakeRig();
    }

    /// A one-layer controller whose states are `states`, starting in the first.
    std::shared_ptr<AnimatorController> OneLayer(std::vector<AnimatorState> states) {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"MoveSpeed", 1}};
        c->layers.push_back({"Base Layer", 1, "", std::move(states)});
        return c;
    }

    Engine engine;
    AnimationSystem& animation = engine.Add<AnimationSystem>();
    ScopedLogCapture log;
    Rig rig;
};

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneForAStateThatDoesNotLoop) {
    rig.animator->SetController(
        OneLayer({State("Die", LinearClip("Hips/Arm_L", ClipProperty::EulerX, 0, 80, 1, false))}));
    engine.RunFrames(90, kFrame);

    const AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Die"));
    EXPECT_FALSE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_LT(DegreesFrom(rig.arm, {80, 0, 0}), 0.01f) << "the pose holds the last frame";
}

TEST_F(AnimatorTest, LoopingStateKeepsCountingWhileItsPoseWraps) {
    rig.animator->SetController(OneLayer({State("Run", LinearClip("Hips", ClipProperty::PositionY, 0, 1, 1, true))}));
    engine.RunFrames(30, kFrame);
    const float firstPass = rig.hips->localPosition().y;
    engine.RunFrames(60, kFrame);

    const AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-4f);
    EXPECT_NEAR(firstPass, 0.5f, 1e-4f);
    EXPECT_NEAR(rig.hips->localPosition().y, 0.5f, 1e-4f) << "halfway through the second pass";
}

TEST_F(AnimatorTest, StateLoopSettingOverridesTheClip) {
    auto loopingClip = LinearClip("Hips", ClipProperty::PositionY, 0, 1, 1, true);
    rig.animator->SetController(OneLayer({State("Once", loopingClip, {}, 1, StateLoop::Once)}));
    engine.RunFrames(90, kFrame);
    EXPECT_FALSE(rig.animator->GetCurrentAnimatorStateInfo(0).loop);
    EXPECT_NEAR(rig.hips->localPosition().y, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeReportsTheSourceUntilTheTransitionEnds) {
    rig.animator->SetController(OneLayer(
        {State("Idle", HoldClip({{"Hips/Arm_L", 0}}, 1)), State("Run", HoldClip({{"Hips/Arm_L", 60}}, 0.5f))}));
    engine.Frame(kFrame);
    rig.animator->CrossFade(Animator::StringToHash("Run"), 0.25f, 0);  // 0.25 × Idle's 1 s = 15 frames

    EXPECT_TRUE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.Run"));

    engine.RunFrames(6, kFrame);
    EXPECT_NEAR(DegreesFrom(rig.arm, {24, 0, 0}), 0, 0.05f) << "6/15 of the way from 0° to 60°";
    engine.RunFrames(8, kFrame);
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    engine.Frame(kFrame);
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    const AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f) << "Run played through the fade: 0.25 s of 0.5 s";
    EXPECT_EQ(rig.animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_LT(DegreesFrom(rig.arm, {60, 0, 0}), 0.01f);
}

TEST_F(AnimatorTest, CrossFadeToThePlayingStateKeepsItPlaying) {
    rig.animator->SetController(
        OneLayer({State("Run", LinearClip("Hips", ClipProperty::PositionY, 0, 1, 1, true)), State("Idle", nullptr)}));
    engine.RunFrames(30, kFrame);
    rig.animator->CrossFade("Run", 0.1f);
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);

    // A second request for the state already being faded to does not restart the fade.
    rig.animator->CrossFade("Idle", 0.5f);
    engine.RunFrames(10, kFrame);
    rig.animator->CrossFade("Idle", 0.5f);
    engine.RunFrames(20, kFrame);
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, CrossFadeMidFadeContinuesFromTheStateFadingIn) {
    rig.animator->SetController(
        OneLayer({State("A", HoldClip({{"Hips/Arm_L", 0}})), State("B", HoldClip({{"Hips/Arm_L", 40}})),
                  State("C", HoldClip({{"Hips/Arm_L", 80}}))}));
    rig.animator->CrossFade("B", 0.5f);
    engine.RunFrames(10, kFrame);
    rig.animator->CrossFade("C", 0.5f);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("C"));
    engine.RunFrames(30, kFrame);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("C"));
    EXPECT_LT(DegreesFrom(rig.arm, {80, 0, 0}), 0.01f);
}

TEST_F(AnimatorTest, PlayJumpsToANormalizedTimeAndRestarts) {
    rig.animator->SetController(OneLayer(
        {State("Idle", nullptr), State("Rotate", LinearClip("Hips/Arm_L", ClipProperty::EulerX, 0, 60, 2, false))}));
    rig.animator->Play("Rotate", 0, 0.5f);
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
    engine.RunFrames(6, kFrame);  // 0.1 s of a 2 s clip
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.55f, 1e-4f);
    EXPECT_NEAR(DegreesFrom(rig.arm, {33, 0, 0}), 0, 0.05f);

    rig.animator->Play(Animator::StringToHash("Rotate"), 0, 0);
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0, 1e-6f);
    engine.Frame(kFrame);
    EXPECT_NEAR(DegreesFrom(rig.arm, {0.5f, 0, 0}), 0, 0.05f);
}

struct RateCase {
    float parameter, animatorSpeed, stateSpeed, expectedAfterHalfSecond;
};

TEST_F(AnimatorTest, SpeedParameterStateSpeedAndAnimatorSpeedMultiply) {
    const RateCase cases[] = {{1, 1, 1, 0.5f}, {2, 1, 1, 1.0f}, {0.5f, 2, 1, 0.5f}, {1, 1, 3, 1.5f}, {0, 1, 1, 0}};
    for (const RateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.parameter << ", animator " << c.animatorSpeed << ", state "
                                        << c.stateSpeed);
        Rig r = MakeRig();
        r.animator->SetController(OneLayer({State("Run", HoldClip({{"Hips", 0}}), "MoveSpeed", c.stateSpeed)}));
        r.animator->SetFloat("MoveSpeed", c.parameter);
        r.animator->speed = c.animatorSpeed;
        engine.RunFrames(30, kFrame);
        EXPECT_FLOAT_EQ(r.animator->GetFloat("MoveSpeed"), c.parameter);
        EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.expectedAfterHalfSecond, 1e-4f);
    }
}

TEST_F(AnimatorTest, ParametersStartAtTheControllerDefaults) {
    auto c = OneLayer({State("Run", nullptr, "MoveSpeed")});
    c->parameters = {{"MoveSpeed", 0.25f}, {"Shake Speed", 3}};
    rig.animator->SetController(c);
    EXPECT_EQ(rig.animator->parameterCount(), 2);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat(Animator::StringToHash("Shake Speed")), 3);
    engine.RunFrames(60, kFrame);
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f)
        << "a state without a clip lasts one second";
}

TEST_F(AnimatorTest, KeyedPartsFollowTheirCurves) {
    ClipBuilder b("Swing", 1, false);
    b.Rotation("Hips/Arm_L", {{0, {0, 0, 0}}, {1, {60, 0, 0}}}, KeyTangents::Linear);
    b.Position("Hips", {{0, {0, 0, 0}}, {1, {0, 2, 1}}}, KeyTangents::Linear);
    // Quaternion keys: identity to 90° about Y; halfway is 45° by symmetry of the normalised blend.
    const float s = std::sqrt(0.5f);
    b.Curve("Hips/Leg_L", ClipProperty::RotationY, AnimationCurve::Linear(0, 0, 1, s));
    b.Curve("Hips/Leg_L", ClipProperty::RotationW, AnimationCurve::Linear(0, 1, 1, s));
    rig.animator->SetController(OneLayer({State("Swing", b.Build())}));

    engine.RunFrames(30, kFrame);
    EXPECT_NEAR(DegreesFrom(rig.arm, {30, 0, 0}), 0, 0.05f);
    EXPECT_NEAR(rig.hips->localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(rig.hips->localPosition().z, 0.5f, 1e-4f);
    EXPECT_NEAR(DegreesFrom(rig.leg, {0, 45, 0}), 0, 0.05f);
    EXPECT_EQ(rig.leg->localPosition(), Vector3(0.2f, -0.5f, 0)) << "an unkeyed position stays put";
}

TEST_F(AnimatorTest, PartialEulerKeysKeepTheBindPoseOfTheOtherAxes) {
    rig.arm->SetLocalEulerAngles({0, 30, 0});
    rig.animator->SetController(
        OneLayer({State("Lift", LinearClip("Hips/Arm_L", ClipProperty::EulerX, 0, 40, 1, false))}));
    engine.RunFrames(30, kFrame);
    EXPECT_NEAR(DegreesFrom(rig.arm, {20, 30, 0}), 0, 0.05f);
}

TEST_F(AnimatorTest, UpperLayerOverridesOnlyWhatItsStateKeys) {
    auto c = OneLayer({State("Run", HoldClip({{"Hips/Arm_L", 10}, {"Hips/Leg_L", 20}}))});
    c->layers.push_back(
        {"Arms", 1, "Wave", {State("Wave", HoldClip({{"Hips/Arm_L", 80}})), State("DoNothing", nullptr)}});
    rig.animator->SetController(c);

    engine.Frame(kFrame);
    EXPECT_LT(DegreesFrom(rig.arm, {80, 0, 0}), 0.01f);
    EXPECT_LT(DegreesFrom(rig.leg, {20, 0, 0}), 0.01f);

    rig.animator->SetLayerWeight(1, 0.5f);
    engine.Frame(kFrame);
    EXPECT_LT(DegreesFrom(rig.arm, {45, 0, 0}), 0.01f);
    EXPECT_LT(DegreesFrom(rig.leg, {20, 0, 0}), 0.01f);

    rig.animator->SetLayerWeight(1, 1);
    rig.animator->Play("DoNothing", 1);
    engine.Frame(kFrame);
    EXPECT_LT(DegreesFrom(rig.arm, {10, 0, 0}), 0.01f) << "a state that keys nothing lets the base layer through";
    EXPECT_EQ(rig.animator->GetLayerIndex("Arms"), 1);
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(0), 1);
}

TEST_F(AnimatorTest, PartsTheNewStateDoesNotKeyReturnToTheBindPose) {
    rig.animator->SetController(
        OneLayer({State("Run", HoldClip({{"Hips/Leg_L", 50}})), State("Idle", HoldClip({{"Hips/Arm_L", 5}}))}));
    engine.Frame(kFrame);
    EXPECT_LT(DegreesFrom(rig.leg, {50, 0, 0}), 0.01f);
    rig.animator->Play("Idle");
    engine.Frame(kFrame);
    EXPECT_LT(DegreesFrom(rig.leg, {0, 0, 0}), 0.01f);
    EXPECT_LT(DegreesFrom(rig.arm, {5, 0, 0}), 0.01f);
}

TEST_F(AnimatorTest, BadRequestsAreLoggedAndChangeNothing) {
    rig.animator->SetController(OneLayer({State("Idle", HoldClip({{"Hips/Arm_L", 5}, {"Hips/Tail", 9}}))}));
    rig.animator->CrossFade("Fly", 0.1f);
    rig.animator->Play("Fly", 0);
    rig.animator->SetFloat("Nope", 1);
    rig.animator->SetFloat("Nope", 2);
    engine.RunFrames(3, kFrame);

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on \"Character\": CrossFade: no state \"Fly\" on any layer"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on \"Character\": Play: no state \"Fly\" on layer 0"));
    EXPECT_EQ(log.Count("Animator on \"Character\": no float parameter \"Nope\""), 1);
    EXPECT_EQ(log.Count("Animator on \"Character\": clip \"\" animates \"Hips/Tail\", which is not below this object; "
                        "that part is skipped"),
              1);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_LT(DegreesFrom(rig.arm, {5, 0, 0}), 0.01f) << "the parts that exist still animate";
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(3).shortNameHash, 0);
}

TEST_F(AnimatorTest, ControllerErrorsNameTheStateAndFallBack) {
    auto c = OneLayer({State("Idle", nullptr), State("Run", nullptr, "Speed")});
    c->layers[0].defaultState = "Walk";
    rig.animator->SetController(c);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animator on \"Character\": state \"Run\" uses the speed parameter "
                             "\"Speed\", which the controller does not declare; add it to \"parameters\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animator on \"Character\": layer \"Base Layer\" names the default state "
                             "\"Walk\", which it does not have; starting in its first state"));
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndReEnablingRestartsTheDefaultState) {
    rig.animator->SetController(OneLayer({State("Idle", nullptr), State("Run", HoldClip({{"Hips", 30}}))}));
    rig.animator->Play("Run");
    engine.RunFrames(6, kFrame);
    rig.animator->SetFloat("MoveSpeed", 2);
    rig.animator->SetEnabled(false);
    const float held = rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    engine.RunFrames(6, kFrame);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, held);

    rig.animator->SetEnabled(true);
    const AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_EQ(info.normalizedTime, 0);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("MoveSpeed"), 2) << "parameters survive";
}

TEST_F(AnimatorTest, StepAllocatesNothingOnceBound) {
    rig.animator->SetController(
        OneLayer({State("Idle", HoldClip({{"Hips/Arm_L", 0}, {"Hips", 3}})),
                  State("Run", LinearClip("Hips/Leg_L", ClipProperty::EulerX, 0, 50, 0.5f, true))}));
    rig.animator->Step(kFrame);  // binds
    const uint64_t before = engine::AllocationCounter::Count();
    for (int i = 0; i < 120; ++i) {
        if (i == 10) rig.animator->CrossFade("Run", 0.5f);
        if (i == 70) rig.animator->CrossFade("Idle", 0.2f);
        rig.animator->SetFloat("MoveSpeed", 1.5f);
        rig.animator->Step(kFrame);
        (void)rig.animator->GetCurrentAnimatorStateInfo(0);
    }
    animation.BeforeLateUpdate();
    EXPECT_EQ(engine::AllocationCounter::Count() - before, 0u);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnParts) {
    rig.animator->SetController(OneLayer({State("Run", LinearClip("Hips", ClipProperty::PositionY, 0, 1, 1, true))}));
    rig.animator->speed = 0.5f;
    GameObject* copy = Instantiate(*rig.root);
    engine.RunFrames(30, kFrame);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->runtimeAnimatorController(), rig.animator->runtimeAnimatorController());
    EXPECT_NEAR(copy->transform()->Find("Hips")->localPosition().y, 0.25f, 1e-4f);
    EXPECT_NEAR(rig.hips->localPosition().y, 0.25f, 1e-4f);
    EXPECT_EQ(animation.playerCount(), 2u);
}

TEST_F(AnimatorTest, StringToHashIsStable) {
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("Run"), Animator::StringToHash(std::string("Run")));
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));
}

// Each engine animates with the system it owns, whether or not the engine before it ever ran a
// frame; an engine made without one says so instead of leaving its players frozen in silence.
TEST(AnimationSystemTest, EachEngineAnimatesWithItsOwnSystem) {
    RegisterAnimTypes();
    for (int round = 0; round < 3; ++round) {
        Engine engine;
        AnimationSystem& system = engine.Add<AnimationSystem>();
        Rig rig = MakeRig();
        rig.animator->SetController(std::make_shared<AnimatorController>());
        if (round == 0) continue;  // destroyed without a single frame
        auto c = std::make_shared<AnimatorController>();
        c->layers.push_back(
            {"Base Layer", 1, "", {State("Run", LinearClip("Hips", ClipProperty::PositionY, 0, 1, 1, true))}});
        rig.animator->SetController(c);
        engine.RunFrames(30, kFrame);
        EXPECT_NEAR(rig.hips->localPosition().y, 0.5f, 1e-4f) << "round " << round;
        EXPECT_EQ(system.playerCount(), 1u);
    }
    ScopedLogCapture log;
    Engine bare;
    MakeRig();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("no AnimationSystem"), std::string::npos) << log.lines[0].text;
    EXPECT_EQ(bare.Get<AnimationSystem>(), nullptr);
}

}  // namespace
