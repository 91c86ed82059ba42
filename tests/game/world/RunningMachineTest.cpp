// Running machines with the real character, physics and the shipped tips panel: only the player
// gets the offer, confirming puts it on the belt in the training state of the machine, the growth
// stops and stays when a jump ends training, and a dead character cannot be put on the belt.

#include <gtest/gtest.h>

#include <string_view>

#include "WorldTestScene.h"
#include "engine/render/components/TextMesh.h"
#include "game/player/states/PlayerState_Die.h"
#include "game/world/RunningMachine.h"

namespace world_test {
namespace {

using game::RunningMachine;

// Puts the character on a machine built in code and follows one path: walking in opens the offer,
// confirming starts training, and a jump, a death or leaving ends it. Each step is judged by the
// state name, the belt collider and the growth in the character's record. The fixture remembers
// only the latest machine, so MakeMachine has to come before BeltOn and before the walk in, and
// again after a machine is destroyed.
class RunningMachineTest : public WorldScene {
protected:
    /// A machine as the generator builds it: trigger, belt collider (off), enter point, sign.
    RunningMachine* MakeMachine(RunningMachine::TrainType type, float x = 4) {
        // The height matters: with a lower trigger a jump would count as leaving the machine, and
        // the landing on the belt could not be tested.
        GameObject* go = Volume("Machine", {x, 0, 0}, {1.3f, 6, 2.6f});  // taller than a jump
        GameObject* belt = GameObject::Create("Belt", go->transform());
        belt->SetLayer(kGroundLayer);
        // With a height of 0.08 the belt's top is at 0.1 + 0.04 = 0.14, the same height as the
        // enter point, so the character is placed on its surface.
        belt->transform()->SetPosition({x, 0.1f, 0});
        auto* beltBox = belt->AddComponent<BoxCollider>();
        beltBox->SetSize({1, 0.08f, 2.3f});
        // Starts off, so a belt found on later was switched on by the machine.
        beltBox->SetEnabled(false);
        GameObject* enter = GameObject::Create("EnterPos", go->transform());
        enter->transform()->SetPosition({x, 0.14f, -0.2f});
        GameObject* sign = GameObject::Create("Sign", go->transform());
        machine = go->AddComponent<RunningMachine>();
        machine->type = type;
        machine->enterPos = enter->transform();
        machine->collider = beltBox;
        machine->tipTxt = sign->AddComponent<TextMesh>();
        return machine;
    }

    bool BeltOn() const { return machine->collider->enabled(); }

    RunningMachine* machine = nullptr;
};

TEST_F(RunningMachineTest, ConfirmingTrainsTheMachinesFigureUntilAJumpEndsTrainingAndTheGainStays) {
    struct Case {
        RunningMachine::TrainType type;
        const char* sign;
        const char* offer;
        const char* state;
    };
    for (const Case& c :
         {Case{RunningMachine::TrainType::速度, "锻炼速度", "开始速度锻炼", "PlayerState_SpeedTrain"},
          Case{RunningMachine::TrainType::体力, "锻炼体力", "开始体力锻炼", "PlayerState_EnergyTrain"}}) {
        SCOPED_TRACE(c.state);
        MakeMachine(c.type);
        Spawn();
        EXPECT_EQ(machine->tipTxt->text, c.sign);

        WalkInto(machine);
        ASSERT_TRUE(Shown(tipsPanel()));
        EXPECT_TRUE(Active(tipsPanel().runningTrainPanel));
        EXPECT_EQ(TextOf(tipsPanel().trainTxt), c.offer);
        EXPECT_FALSE(BeltOn()) << "the belt is solid only while training";

        // Growth is measured against values read in each pass, so neither case depends on fixed
        // starting numbers.
        const float speedShown = record().characterSpeedUINum;
        const float moveSpeed = record().characterMoveSpeed;
        const float maxEnergy = record().maxEnergy;
        const float stamina = character->currentEnergy;
        Press(tipsPanel().sureTrainBtn);
        Frames(50);  // one second on the belt
        EXPECT_EQ(StateName(), c.state);
        EXPECT_TRUE(BeltOn());
        EXPECT_NEAR(Position().x, machine->enterPos->position().x, 0.05f);
        EXPECT_NEAR(Position().z, machine->enterPos->position().z, 0.05f) << "training does not move the character";
        EXPECT_TRUE(Shown(tipsPanel())) << "the offer stays until the player leaves or closes it";
        const bool speed = c.type == RunningMachine::TrainType::速度;
        // Comparing with `speed` checks both directions: the speed machine must raise both speed
        // values and leave maxEnergy alone, and the stamina machine must do the reverse.
        EXPECT_EQ(record().characterSpeedUINum > speedShown, speed);
        EXPECT_EQ(record().characterMoveSpeed > moveSpeed, speed);
        EXPECT_EQ(record().maxEnergy > maxEnergy, !speed);
        EXPECT_FLOAT_EQ(character->currentEnergy, stamina) << "training neither spends nor regains stamina";

        stick->pressJump = true;
        Frames(2);
        EXPECT_EQ(StateName(), "PlayerState_JumpUp");
        // Read only after the jump state is reached, so growth from the last training frames is
        // not mistaken for growth after training.
        const float speedAfter = record().characterSpeedUINum;
        const float maxEnergyAfter = record().maxEnergy;
        Frames(100);  // lands on the belt and stands
        EXPECT_EQ(StateName(), "PlayerState_Idle");
        EXPECT_FLOAT_EQ(record().characterSpeedUINum, speedAfter) << "kept, and no longer growing";
        EXPECT_FLOAT_EQ(record().maxEnergy, maxEnergyAfter);
        // The belt's top is at 0.14 and the floor at 0, so 0.1 tells standing on the belt from
        // having dropped through to the floor.
        EXPECT_GE(Position().y, 0.1f) << "stands on the belt";

        WalkOut();
        EXPECT_FALSE(Shown(tipsPanel()));
        EXPECT_FALSE(BeltOn());
        Object::Destroy(machine->gameObject());
        Object::Destroy(character->gameObject());
        Frames(1);
    }
}

TEST_F(RunningMachineTest, WalkingOnAndOffWithoutConfirmingChangesNothing) {
    MakeMachine(RunningMachine::TrainType::速度);
    Spawn();
    const float speedShown = record().characterSpeedUINum;
    WalkInto(machine);
    EXPECT_TRUE(Shown(tipsPanel()));
    // The walk in already ran 20 frames with the offer open, so growth started by entering alone
    // would show in the record below.
    WalkOut();
    EXPECT_FALSE(Shown(tipsPanel()));
    EXPECT_FALSE(BeltOn());
    EXPECT_EQ(StateName(), "PlayerState_Idle");
    EXPECT_FLOAT_EQ(record().characterSpeedUINum, speedShown);
}

TEST_F(RunningMachineTest, ARunnerGetsNoOfferNorSpoilsThePlayersAndConfirmingTwicePlacesTheCharacterAgain) {
    MakeMachine(RunningMachine::TrainType::速度);
    Spawn();
    // The offset keeps the runner's box inside the trigger but away from the enter point: it spans
    // z 0.5 to 1.1 from the centre, and the enter point is at -0.2.
    GameObject* runner = Runner(machine->transform()->position() + Vector3{0.4f, 1, 0.8f});
    Frames(5);
    EXPECT_FALSE(tipsPanel().gameObject()->activeSelf()) << "a runner passing through opens nothing";
    // The machine must not take the runner for its character, as mcc is what a confirmation would
    // act on.
    EXPECT_FALSE(machine->mcc);
    Object::Destroy(runner);
    Frames(2);

    // The player walks on, a runner crosses and leaves while the offer is open: confirming trains.
    WalkInto(machine);
    runner = Runner(machine->transform()->position() + Vector3{0.4f, 1, 0.8f});
    Frames(3);
    Object::Destroy(runner);
    Frames(3);
    // Works only if the runner's exit did not make the machine let go of the player who is still
    // inside.
    Press(tipsPanel().sureTrainBtn);
    Frames(5);
    ASSERT_EQ(StateName(), "PlayerState_SpeedTrain");
    // Nudged off the enter point (as a push would), a second confirmation puts it back.
    Place(machine->enterPos->position() + Vector3{0.3f, 0.2f, 0.4f});
    // The nudge was 0.4 in z, eight times the tolerance below, and still within the trigger's half
    // depth of 1.3, so ending within 0.05 shows a return to the enter point.
    machine->StartTrain();
    Frames(2);
    EXPECT_EQ(StateName(), "PlayerState_SpeedTrain");
    EXPECT_NEAR(Position().z, machine->enterPos->position().z, 0.05f);
}

// Training holds the character still and keeps growing: whatever takes it off the machine must end it,
// or it arrives elsewhere deaf to the stick.
TEST_F(RunningMachineTest, TrainingEndsWhenTheCharacterIsCarriedAwayDiesOrLeavesTheMachine) {
    // Transport goes through the service's MoveCharacterToPoint, while PushedOff moves the
    // rigidbody directly, so there only leaving the trigger can end training. The two deaths
    // differ in the force passed to Die.
    enum class Way { Transport, Death, KnockBack, PushedOff };
    struct Case {
        Way way;
        const char* how;
        const char* after;
    };
    const Case cases[] = {{Way::Transport, "transport", "PlayerState_Idle"},
                          {Way::Death, "death", "PlayerState_Die"},
                          {Way::KnockBack, "knock-back", "PlayerState_Die"},
                          {Way::PushedOff, "pushed off", "PlayerState_Idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MakeMachine(RunningMachine::TrainType::速度);
        Spawn();
        WalkInto(machine);
        Press(tipsPanel().sureTrainBtn);
        Frames(5);
        // Has to be an ASSERT: two cases expect Idle afterwards, which a character that never
        // trained would show as well.
        ASSERT_EQ(StateName(), "PlayerState_SpeedTrain");
        switch (c.way) {
            case Way::Transport: Place({-6, 0, -10}); break;
            case Way::Death: character->Die(); break;
            case Way::KnockBack: character->Die({0, 200, -300}); break;
            case Way::PushedOff: character->rb->SetPosition({-6, 0, -10}); break;
        }
        Frames(3);
        EXPECT_EQ(StateName(), c.after);
        // Only the living are tried with the stick. The string_view makes this compare the text;
        // two plain char pointers would compare addresses.
        if (std::string_view(c.after) == "PlayerState_Idle") {
            const float speed = record().characterMoveSpeed;
            Frames(20);
            EXPECT_FLOAT_EQ(record().characterMoveSpeed, speed) << "the growth stopped";
            const Vector3 from = Position();
            stick->move = {1, 0};
            Frames(20);
            stick->move = {0, 0};
            // At 50 frames a second, 20 frames are 0.4 s, so 0.5 m needs real walking and not just
            // settling after the move.
            EXPECT_GT(Distance(Position(), from), 0.5f) << "the stick drives it again";
        }
        Object::Destroy(machine->gameObject());
        Object::Destroy(character->gameObject());
        Frames(30);  // the offer's hide animation ends before the next machine offers again
    }
}

TEST_F(RunningMachineTest, ADeadCharacterIsNotPutOnTheBelt) {
    MakeMachine(RunningMachine::TrainType::体力);
    Spawn();
    WalkInto(machine);
    // Makes sure the machine had the character before the death, so the refusal below is not
    // merely an empty volume.
    ASSERT_TRUE(machine->mcc);
    character->Die();
    Frames(2);
    ASSERT_EQ(StateName(), "PlayerState_Die");
    const Vector3 where = Position();
    Press(tipsPanel().sureTrainBtn);
    Frames(5);
    EXPECT_EQ(StateName(), "PlayerState_Die") << "revival must still be able to take it back to idle";
    EXPECT_FALSE(BeltOn());
    // The character stood at the machine's centre, z = 0, and the enter point is at z = -0.2, so
    // being put on the belt would exceed this tolerance twenty times over.
    EXPECT_NEAR(Position().z, where.z, 0.01f);
    // Reviving shows that the refused confirmation left the death state intact and able to return
    // to idle.
    character->Revive();
    Frames(2);
    EXPECT_EQ(StateName(), "PlayerState_Idle");
}

}  // namespace
}  // namespace world_test
