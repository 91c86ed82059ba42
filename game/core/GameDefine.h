#pragma once
// The game's tuning constants and resource path prefixes, set on one scene object.

#include <string>

#include "BaseSingleton.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace game {

/// Scene singleton of constants. Read through GameDefine::Instance(); nothing changes these at
/// run time. Fields without an initialiser here are supplied by the scene file.
class GameDefine : public BaseSingleton<GameDefine> {
public:
    // --- rays and layers (scene-set) ---
    /// Layers the downward ground rays and the forward wall rays hit.
    engine::LayerMask groundLayer;
    /// Length of the downward ground rays, metres.
    float groundRayLength = 0;
    /// Length of the character's forward wall rays, metres.
    float fallWallRayLen = 0;
    /// Layers of the skin showcases a tap ray hits.
    engine::LayerMask characterSkinLayer;
    /// Layers of the wing showcases a tap ray hits.
    engine::LayerMask characterWingLayer;
    /// Layers of the chests a tap ray hits.
    engine::LayerMask chestLayer;
    /// Maximum length of the three tap rays, metres.
    float characterSkinRayLength = 0;

    // --- resource path prefixes ---
    std::string petIconPath = "UI/BagItem/Pets/";
    std::string eggIconPath = "UI/BagItem/Eggs/";
    std::string characterIconPath = "UI/BagItem/Characters/";
    std::string propIconPath = "UI/BagItem/Props/";
    std::string wingIconPath = "UI/BagItem/Wings/";
    std::string eggMeshPath = "Mesh/Egg/";
    std::string eggMaterialTexturePath = "Textures/Egg/";
    std::string petMeshPath = "Mesh/Pet/";
    std::string petMaterialTexturePath = "Textures/Pet/";
    std::string skinPrefabPath = "Prefab/Characters/";
    std::string wingPrefabPath = "Prefab/Wings/";

    // --- pets ---
    /// Follow slots after the follow-slot upgrade.
    int maxFollowNum = 3;
    /// Per-second interpolation rate of a following pet towards its place.
    float followSpeed = 5;
    /// Distance of a following pet behind its follow point, metres.
    float followDis = 1.5f;

    // --- speed growth ---
    /// Growth per second of the displayed speed figure while running or speed-training.
    float moveSpeedUIRatio = 0.1f;
    /// Displayed-to-real growth factor while the move speed is at most speedAddThreshold.
    float moveSpeedDataAddRatio_Fast = 0.5f;
    /// The same factor above speedAddThreshold.
    float moveSpeedDataAddRatio_Slow = 0.01f;
    /// Move speed (plus speed buff) to run-animation speed.
    float moveAnimSpeedRatio = 0.4f;
    /// Cap of the real move speed.
    float maxMoveSpeed = 15;
    /// Move speed above which the slow factor applies.
    float speedAddThreshold = 3;
    /// Factor on the summed pet and wing buffs.
    float buffFixRatio = 0.5f;

    // --- input ---
    /// Object name of the joystick control; a touch whose topmost UI hit has it is no UI tap.
    std::string joystickName = "Joystick";
    /// Object name of the camera touch pad; same rule.
    std::string touchPadName = "TouchPad";

    // --- stamina, challenge world, saving ---
    /// Stamina drained per second while running (scene-set).
    float energyCostSpeed = 0;
    /// Stamina regained per second while idle (scene-set).
    float energyRecoverySpeed = 0;
    /// Growth per second of maximum stamina during stamina training.
    float maxEnergyAddSpeed = 0.2f;
    /// Challenge-world entries granted each new day.
    int maxChallengeNum = 5;
    /// Seconds between periodic saves (scene-set).
    float saveTimer = 0;

    /// Every field is designer data; the scene file may set any of them.
    static void Describe(engine::Fields<GameDefine>& f);
};

}  // namespace game
