#include "GameDefine.h"

namespace game {

void GameDefine::Describe(engine::Fields<GameDefine>& f) {
    Behaviour::Describe(f);
    f.Field("groundLayer", &GameDefine::groundLayer)
        .Field("groundRayLength", &GameDefine::groundRayLength)
        .Field("fallWallRayLen", &GameDefine::fallWallRayLen)
        .Field("characterSkinLayer", &GameDefine::characterSkinLayer)
        .Field("characterWingLayer", &GameDefine::characterWingLayer)
        .Field("chestLayer", &GameDefine::chestLayer)
        .Field("characterSkinRayLength", &GameDefine::characterSkinRayLength);
    f.Field("petIconPath", &GameDefine::petIconPath)
        .Field("eggIconPath", &GameDefine::eggIconPath)
        .Field("characterIconPath", &GameDefine::characterIconPath)
        .Field("propIconPath", &GameDefine::propIconPath)
        .Field("wingIconPath", &GameDefine::wingIconPath)
        .Field("eggMeshPath", &GameDefine::eggMeshPath)
        .Field("eggMaterialTexturePath", &GameDefine::eggMaterialTexturePath)
        .Field("petMeshPath", &GameDefine::petMeshPath)
        .Field("petMaterialTexturePath", &GameDefine::petMaterialTexturePath)
        .Field("skinPrefabPath", &GameDefine::skinPrefabPath)
        .Field("wingPrefabPath", &GameDefine::wingPrefabPath);
    f.Field("maxFollowNum", &GameDefine::maxFollowNum)
        .Field("followSpeed", &GameDefine::followSpeed)
        .Field("followDis", &GameDefine::followDis);
    f.Field("moveSpeedUIRatio", &GameDefine::moveSpeedUIRatio)
        .Field("moveSpeedDataAddRatio_Fast", &GameDefine::moveSpeedDataAddRatio_Fast)
        .Field("moveSpeedDataAddRatio_Slow", &GameDefine::moveSpeedDataAddRatio_Slow)
        .Field("moveAnimSpeedRatio", &GameDefine::moveAnimSpeedRatio)
        .Field("maxMoveSpeed", &GameDefine::maxMoveSpeed)
        .Field("speedAddThreshold", &GameDefine::speedAddThreshold)
        .Field("buffFixRatio", &GameDefine::buffFixRatio);
    f.Field("joystickName", &GameDefine::joystickName).Field("touchPadName", &GameDefine::touchPadName);
    f.Field("energyCostSpeed", &GameDefine::energyCostSpeed)
        .Field("energyRecoverySpeed", &GameDefine::energyRecoverySpeed)
        .Field("maxEnergyAddSpeed", &GameDefine::maxEnergyAddSpeed)
        .Field("maxChallengeNum", &GameDefine::maxChallengeNum)
        .Field("saveTimer", &GameDefine::saveTimer);
}

}  // namespace game
