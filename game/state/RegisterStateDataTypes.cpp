#include "RegisterStateDataTypes.h"

#include "CharacterConfig_SO.h"
#include "EggConfig_SO.h"
#include "GameData.h"
#include "PetConfig_SO.h"
#include "PropConfig_SO.h"
#include "WingConfig_SO.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterStateDataTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    registry.RegisterAsset<GameData>(std::string(GameData::assetTypeName));
    registry.RegisterAsset<GameConfig::CharacterConfig_SO>(std::string(GameConfig::CharacterConfig_SO::assetTypeName));
    registry.RegisterAsset<GameConfig::EggConfig_SO>(std::string(GameConfig::EggConfig_SO::assetTypeName));
    registry.RegisterAsset<GameConfig::PetConfig_SO>(std::string(GameConfig::PetConfig_SO::assetTypeName));
    registry.RegisterAsset<GameConfig::PropConfig_SO>(std::string(GameConfig::PropConfig_SO::assetTypeName));
    registry.RegisterAsset<GameConfig::WingConfig_SO>(std::string(GameConfig::WingConfig_SO::assetTypeName));
}

}  // namespace game
