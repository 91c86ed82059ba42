// The shipped game scene's incubation machines: one on each anchor of the start plaza, solid, with
// a volume in front that opens the incubation panel, and the panel's egg list filled from the bag.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "ShippedGameScene.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MyCharacterController.h"
#include "game/service/GameManager.h"
#include "game/ui/BagModel.h"
#include "game/ui/EggModel.h"
#include "game/world/IncubationMachine.h"

namespace {

// Loads the game scene and checks where the incubation machines stand, then puts the character on
// a step in front of the middle one and expects the game manager to register that machine and the
// egg panel to open by itself. The egg goes into the bag before the move, so the list has one
// entry to show when the panel opens. The last part drives the character's body at the same
// machine and reads where it ends up.
constexpr float kFrame = 1.0f / 60;

class GameSceneIncubation : public ShippedGameScene {
protected:
    GameSceneIncubation() : ShippedGameScene({1280, 720}) {}
};

TEST_F(GameSceneIncubation, ThreeMachinesStandOnTheirAnchorsAndTheFrontStepOpensThePanel) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.RunFrames(5, kFrame);
    game::GameManager* gm = game::GameManager::Instance();
    std::vector<game::IncubationMachine*> machines;
    engine::GameObject::FindObjectsOfType(machines);
    ASSERT_EQ(machines.size(), 3u);
    std::set<int> indices;
    for (game::IncubationMachine* machine : machines) {
        indices.insert(machine->incubationMachineIdx);
        engine::Transform* anchor = machine->transform()->parent();
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->gameObject()->name().rfind("IncubationMachineAnchor", 0), 0u) << anchor->gameObject()->name();
    }
    // Three machines and a set equal to {0, 1, 2} together rule out a repeated index, because a
    // duplicate would leave only two entries in the set.
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2}));

    game::BagModel::Instance()->AddBagItem(std::make_shared<game::BagItem>(game::BagItemType::Egg, 2, false), 1);
    game::IncubationMachine* middle = nullptr;
    for (auto* m : machines) middle = m->incubationMachineIdx == 1 ? m : middle;
    ASSERT_NE(middle, nullptr);
    engine::GameObject* step = engine::GameObject::Create("Step");
    step->transform()->SetPosition(middle->transform()->position() + engine::Vector3(0, 0, 1.3f));
    gm->MoveCharacterToPoint(step->transform());
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(gm->currentLocatedIncubationMachine.get(), middle);
    game::EggPanel* panel = game::EggModel::Instance()->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->panelIsOpen);
    EXPECT_TRUE(panel->sartIncubationPanelIsOpen);
    EXPECT_EQ(panel->eggParent->childCount(), 1);

    // The machine is solid: walking at it from the front stops on the step, outside the dome.
    step->transform()->SetPosition(middle->transform()->position() + engine::Vector3(0, 0, 3.0f));
    gm->MoveCharacterToPoint(step->transform());
    engine.RunFrames(10, kFrame);
    game::MyCharacterController* character = gm->player.get();
    ASSERT_NE(character, nullptr);
    // 180 frames at 4 units per second would cover 12 units, far more than the 3 between start and
    // machine, so only a solid machine keeps the character in front. The velocity is set again
    // before each frame, and y is passed through so that falling is left alone.
    for (int i = 0; i < 180; ++i) {
        character->rb->SetVelocity({0, character->rb->velocity().y, -4});
        engine.RunFrames(1, kFrame);
    }
    EXPECT_GT(character->transform()->position().z, middle->transform()->position().z + 0.8f);
}

}  // namespace
