// The shipped game scene's course: the character starts at the home portal, doors are found at
// creation with indices 0..N-1, drowning then restarting puts it back home, and reviving after a
// checkpoint puts it at that door's revive point.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RegisterAllTypes.h"
#include "EngineSystems.h"
#include "ShippedGameScene.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/UiSystem.h"
#include "game/course/GradientDoor.h"
#include "game/player/MyCharacterController.h"
#include "game/service/GameManager.h"
#include "game/ui/BagModel.h"
#include "game/ui/MainUIHUDModel.h"
#include "game/world/Portal.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class GameSceneCourse : public ShippedGameScene {
protected:
    GameSceneCourse() : ShippedGameScene({1280, 720}) {}

    void Load() {
        ASSERT_TRUE(engine.LoadSceneNow(1));
        engine.RunFrames(3, kFrame);
        gm = game::GameManager::Instance();
        ASSERT_TRUE(gm && gm->player && gm->spawanPortal && gm->spawanPortal->portalPoint);
        character = gm->player.get();
    }
    engine::Vector3 Position() const { return character->rb->position(); }
    engine::Vector3 Home() const { return gm->spawanPortal->portalPoint->position(); }
    game::GradientDoor* DoorOfType(game::GradientDoorType type) const {
        for (const auto& door : gm->allGradientDoors)
            if (door->gradientDoorType == type) return door.get();
        return nullptr;
    }
    /// Drops the character onto the water beside the course and waits for it to drown.
    void Drown() {
        GameObject* above = engine::GameObject::Create("AboveWater");
        above->transform()->SetPosition({20, -1, 30});
        gm->MoveCharacterToPoint(above->transform());
        for (int i = 0; i < 300 && !character->isDie; ++i) engine.Frame(kFrame);
        ASSERT_TRUE(character->isDie);
        engine.RunFrames(30, kFrame);
    }
    using GameObject = engine::GameObject;

    game::GameManager* gm = nullptr;
    game::MyCharacterController* character = nullptr;
};

TEST_F(GameSceneCourse, TheCharacterStartsAtHomeAndTheDoorsRunFromZero) {
    Load();
    EXPECT_LT(engine::Distance(Position(), Home()), 0.2f);
    std::set<int> indices;
    for (const auto& door : gm->allGradientDoors) {
        indices.insert(door->doorIdx);
        EXPECT_TRUE(door->revivePoint) << door->gameObject()->name();
    }
    ASSERT_FALSE(indices.empty());
    EXPECT_EQ(static_cast<int>(indices.size()), gm->GetAllCheckPointNum());
    EXPECT_EQ(*indices.begin(), 0);
    EXPECT_EQ(*indices.rbegin(), gm->GetAllCheckPointNum() - 1);
    EXPECT_TRUE(DoorOfType(game::GradientDoorType::起点) && DoorOfType(game::GradientDoorType::终点));
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find("doorIdx"), std::string::npos) << line.text;
}

TEST_F(GameSceneCourse, DrowningThenRestartingPutsTheCharacterBackAtHome) {
    Load();
    engine::Vibration::ResetCount();
    Drown();
    EXPECT_EQ(engine::Vibration::Count(), 1) << "the death vibrates once";
    EXPECT_TRUE(log.Contains("手机短震动"));
    gm->ReStartCharacter();
    engine.RunFrames(30, kFrame);
    EXPECT_FALSE(character->isDie);
    EXPECT_LT(engine::Distance(Position(), Home()), 0.3f);
    EXPECT_FALSE(gm->currentCheckPointDoor);
}

TEST_F(GameSceneCourse, RevivingAfterACheckpointLandsAtItsRevivePoint) {
    Load();
    game::GradientDoor* door = nullptr;
    for (const auto& d : gm->allGradientDoors)
        if (d->gradientDoorType == game::GradientDoorType::检查点 && (!door || d->doorIdx < door->doorIdx))
            door = d.get();
    ASSERT_TRUE(door);
    const int coins = gm->GetCoinNum();
    gm->MoveCharacterToPoint(door->transform());  // walk into the door's volume
    engine.RunFrames(5, kFrame);
    ASSERT_EQ(gm->currentCheckPointDoor.get(), door);
    EXPECT_EQ(gm->GetCoinNum(), coins + 100);
    // The HUD shows the new total and the gain.
    game::MainUIHUDPanel* hud = game::MainUIHUDModel::Instance()->GetPanel();
    EXPECT_EQ(hud->coinTxt->text(), std::to_string(coins + 100));
    EXPECT_TRUE(hud->addTipTxt->enabled());
    EXPECT_EQ(hud->addTipTxt->text(), "+100");
    Drown();
    ASSERT_TRUE(gm->ReviveCharacter());
    engine.RunFrames(10, kFrame);
    EXPECT_FALSE(character->isDie);
    EXPECT_LT(engine::Distance(Position(), door->revivePoint->position()), 0.3f);
}

TEST_F(GameSceneCourse, TheDeveloperKeyIAddsOnePropToTheBagAndTheSave) {
    Load();
    auto* bag = game::BagModel::Instance();
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->GetAllBagItemWithItemType(game::BagItemType::Prop), nullptr);
    input.InjectKey(SDL_SCANCODE_I, true);
    engine.Frame(kFrame);
    input.InjectKey(SDL_SCANCODE_I, false);
    engine.RunFrames(2, kFrame);
    const auto* props = bag->GetAllBagItemWithItemType(game::BagItemType::Prop);
    ASSERT_TRUE(props);
    ASSERT_EQ(props->size(), 1u);
    EXPECT_EQ(props->front()->num, 1);
    EXPECT_EQ(gm->gameData->bagData.bagItemList.size(), 1u);
    EXPECT_EQ(gm->GetReviveCouponNum(), bag->GetPropNum(game::BagModel::reviveCouponIdx));
}

}  // namespace
