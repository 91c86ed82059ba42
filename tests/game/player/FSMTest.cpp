// The state machine framework: registration, switching with its log line, and the
// end-of-animation check of the state base.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineSystems.h"
#include "PlayerTestScene.h"
#include "game/player/fsm/FSMBase.h"
#include "game/player/fsm/PlayerFSM.h"
#include "game/player/fsm/StateBase.h"

namespace player_test {
namespace {

std::vector<std::string> calls;

class Walk : public IFSMState {
public:
    explicit Walk(int tag = 0) : tag(tag) {}
    void Enter() override { calls.push_back("Walk.Enter"); }
    void LogicalUpdate() override { calls.push_back("Walk.Update"); }
    void AnimtionEnd() override {}
    void Exit() override { calls.push_back("Walk.Exit"); }
    int tag;
};

class Swim : public IFSMState {
public:
    void Enter() override { calls.push_back("Swim.Enter"); }
    void LogicalUpdate() override { calls.push_back("Swim.Update"); }
    void AnimtionEnd() override {}
    void Exit() override { calls.push_back("Swim.Exit"); }
};

class FSMTest : public ::testing::Test {
protected:
    FSMTest() { calls.clear(); }
    Engine engine;
    ScopedLogCapture log;
    FSMBase<IFSMState> fsm;
};

TEST_F(FSMTest, FirstSwitchOnlyEntersAndLaterSwitchesLogExitThenEnter) {
    fsm.AddState(std::make_unique<Walk>());
    fsm.AddState(std::make_unique<Swim>());
    fsm.OnUpdate();  // no current state yet: nothing
    fsm.SwitchState<Walk>();
    EXPECT_EQ(calls, (std::vector<std::string>{"Walk.Enter"}));
    EXPECT_TRUE(log.lines.empty());

    calls.clear();
    fsm.SwitchState<Walk>();  // already current
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.lines.empty());

    fsm.SwitchState<Swim>();
    fsm.OnUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"Walk.Exit", "Swim.Enter", "Swim.Update"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Info);
    EXPECT_EQ(log.lines[0].text, "当前Walk 切换到 Swim");
}

TEST_F(FSMTest, FirstRegistrationOfAClassWinsAndUnregisteredSwitchesAreRefused) {
    fsm.AddState(std::make_unique<Walk>(1));
    fsm.AddState(std::make_unique<Walk>(2));
    ASSERT_EQ(fsm.stateDic().size(), 1u);
    EXPECT_EQ(static_cast<Walk*>(fsm.stateDic().begin()->second.get())->tag, 1);

    fsm.SwitchState<Walk>();
    fsm.SwitchState<Swim>();  // never registered
    fsm.OnUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"Walk.Enter", "Walk.Update"}));
}

// A character with only an animator: enough for the state base's animation check.
class EndProbe : public StateBase {
public:
    using StateBase::StateBase;
    void AnimtionEnd() override { ++ends; }
    int ends = 0;
};

class StateBaseTest : public ::testing::Test {
protected:
    StateBaseTest() {
        RegisterPlayerTypes();
        GameObject* go = GameObject::Create("Character");
        animator = GameObject::Create("Model", go->transform())->AddComponent<Animator>();
        animator->SetController(TestController());
        character = go->AddComponent<MyCharacterController>();
    }
    Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    ScopedLogCapture log;
    Animator* animator = nullptr;
    MyCharacterController* character = nullptr;
};

TEST_F(StateBaseTest, AnimationEndIsAReportedLevelPast98PercentOfTheStatesOwnAnimationOnly) {
    EndProbe jumpUp(*character, "JumpUp");
    struct Case {
        const char* playing;
        float normalizedTime;
        int ends;
    };
    const Case cases[] = {{"JumpUp", 0.98f, 0}, {"JumpUp", 0.981f, 1}, {"JumpUp", 3.0f, 1}, {"Run", 0.99f, 0}};
    for (const Case& c : cases) {
        jumpUp.ends = 0;
        animator->Play(c.playing, 0, c.normalizedTime);
        jumpUp.LogicalUpdate();
        EXPECT_EQ(jumpUp.ends, c.ends) << c.playing << " at " << c.normalizedTime;
    }
    // A state whose animation lives on layer 1 never sees its end on layer 0.
    EndProbe arms(*character, "DoNothing");
    animator->Play("DoNothing", 1, 5.0f);
    arms.LogicalUpdate();
    EXPECT_EQ(arms.ends, 0);
}

TEST_F(StateBaseTest, EnterCrossFadesLayerZeroToTheStatesAnimation) {
    engine.RunFrames(1, 0.02f);  // the character's own first frame enters its idle animation
    EndProbe run(*character, "Run");
    run.Enter();
    engine.RunFrames(10, 0.02f);  // past the 0.1 s fade
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

}  // namespace
}  // namespace player_test
