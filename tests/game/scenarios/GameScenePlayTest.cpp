// The shipped game scene played headless by the autopilot, with the input, UI and on-screen
// control systems the game runs: the character crosses the first section to its checkpoint door
// while the HUD and the main menu show what it does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineSystems.h"
#include "RegisterAllTypes.h"
#include "ShippedGameScene.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/course/GradientDoor.h"
#include "game/player/MyCharacterController.h"
#include "game/player/autopilot/Autopilot.h"
#include "game/player/autopilot/AutopilotDriver.h"
#include "game/service/GameManager.h"
#include "game/ui/MainUIHUDModel.h"
#include "game/ui/MainUIModel.h"
#include "game/ui/TipsModel.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class GameScenePlay : public ShippedGameScene {
protected:
    GameScenePlay() : ShippedGameScene({1280, 720}) {}
};

TEST_F(GameScenePlay, TheAutopilotCrossesTheSectionWhileTheHudFollows) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    game::SetAutopilotEnabled(true);
    engine.RunFrames(5, kFrame);

    auto* hud = game::MainUIHUDModel::Instance();
    auto* menu = game::MainUIModel::Instance();
    auto* character = engine::GameObject::FindObjectOfType<game::MyCharacterController>();
    ASSERT_TRUE(hud && hud->GetPanel() && menu && menu->GetPanel() && character);
    game::MainUIHUDPanel* panel = hud->GetPanel();
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_TRUE(menu->GetPanel()->gameObject()->activeInHierarchy());
    // One marker per course door, the player's avatar at the bar's start.
    EXPECT_EQ(panel->levelImgTransforms.size(),
              static_cast<size_t>(game::GameManager::Instance()->GetAllCheckPointNum()));
    EXPECT_GE(panel->levelImgTransforms.size(), 4u);
    const float barWidth = panel->progressHandPoint->rect().width;
    EXPECT_FLOAT_EQ(panel->playerAvator->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                    -barWidth / 2);
    // The start-up counts of the record, without a coin hint.
    EXPECT_EQ(panel->coinTxt->text(), std::to_string(game::GameManager::Instance()->gameData->coinNum));
    EXPECT_FALSE(panel->addTipTxt->enabled());

    const std::string speedAtStart = panel->characterSpeedTxt->text();
    auto* driver = engine::GameObject::FindObjectOfType<game::AutopilotDriver>();
    ASSERT_NE(driver, nullptr);
    int frames = 0;
    float lowestStamina = 1;
    game::GameManager* gm = game::GameManager::Instance();
    // The route runs the whole world; the first section ends at the first checkpoint door.
    constexpr int kFirstCheckpoint = 1;
    auto passed = [&] { return gm->currentCheckPointDoor && gm->currentCheckPointDoor->doorIdx >= kFirstCheckpoint; };
    while (!passed() && frames < 6000) {
        engine.Frame(kFrame);
        lowestStamina = std::min(lowestStamina, panel->energySlider->value());
        ++frames;
    }
    ASSERT_TRUE(passed()) << "stuck before route point " << driver->targetIndex();
    EXPECT_FALSE(driver->finished());
    EXPECT_FALSE(character->isDie);
    // Start and first checkpoint passed: the avatar sits at the second marker, the door paid 100 coins.
    EXPECT_EQ(gm->currentCheckPointDoor->doorIdx, kFirstCheckpoint);
    EXPECT_NEAR(panel->playerAvator->position().x,
                panel->levelImgTransforms[static_cast<size_t>(kFirstCheckpoint)]->position().x, 0.01f);
    int checkpointDoors = 0;
    for (const auto& door : gm->allGradientDoors)
        checkpointDoors += door->gradientDoorType == game::GradientDoorType::检查点 ? 1 : 0;
    EXPECT_EQ(checkpointDoors, 5);
    EXPECT_EQ(gm->GetCoinNum(), gm->initData->coinNum + 100);
    EXPECT_NE(panel->characterSpeedTxt->text(), speedAtStart) << "running raised the shown speed";
    EXPECT_LT(lowestStamina, 0.95f) << "running spent stamina, and the bar showed it";
    for (const auto& line : log.lines) {
        if (line.level == engine::LogLevel::Error) {
            ADD_FAILURE() << "nothing is missing, yet: " << line.text;
        }
    }
}

// A finger on the stick must not count as a UI touch, or a second finger's tap on the world is
// dropped while the first one steers: the stick, not one of its images, is the topmost hit. A tip
// leaves the controls usable (a training tip stays open while the player jumps out of training).
TEST_F(GameScenePlay, OnTheShippedControlsTheStickIsTheTopmostHitWhereverItIsTouchedEvenUnderATip) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.RunFrames(2, kFrame);
    CloseTheDailyCheckIn();
    const engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* controlsRoot = engine::GameObject::Find("Controls");
    engine::GameObject* tipsRoot = engine::GameObject::Find("TipsCanvas");
    ASSERT_TRUE(events && controlsRoot && tipsRoot);
    auto topmostAt = [&](const char* path, engine::GameObject* root) {
        engine::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return std::string();
        const auto corners = t->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        std::vector<engine::RaycastResult> hits;
        events->RaycastAll(centre, hits);
        return hits.empty() ? std::string() : std::string(hits.front().name());
    };
    for (bool tipShown : {false, true}) {
        SCOPED_TRACE(tipShown ? "with a tip" : "without a tip");
        if (tipShown) {
            ASSERT_NE(game::TipsModel::Instance(), nullptr);
            game::TipsModel::Instance()->ShowSuccessPanel("体力不足");
            engine.RunFrames(30, kFrame);  // past the show animation
            EXPECT_EQ(topmostAt("TipsPanel/Card/SuccessPanel/OkBtn", tipsRoot), "OkBtn");
        }
        EXPECT_EQ(topmostAt("Joystick/Background/Handle", controlsRoot), "Joystick");
        EXPECT_EQ(topmostAt("Joystick/Background/Rim", controlsRoot), "Joystick");
        const std::string onJump = topmostAt("JumpBtn", controlsRoot);  // a UI touch: the button or its face
        EXPECT_NE(onJump, "Joystick");
        EXPECT_NE(onJump, "TouchPad");
        EXPECT_NE(onJump, "Dim");
    }
}

}  // namespace
