#include "RegisterGameCoreTypes.h"

#include "AudioManager.h"
#include "GameDefine.h"
#include "PoolAutoRecycle.h"
#include "PoolManger.h"
#include "TimeManager.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterGameCoreTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    registry.RegisterComponent<GameDefine>("GameDefine");
    registry.RegisterComponent<AudioManager>("AudioManager");
    registry.RegisterComponent<PoolManger>("PoolManger");
    registry.RegisterComponent<PoolAutoRecycle>("PoolAutoRecycle");
    registry.RegisterComponent<TimeManager>("TimeManager");
}

}  // namespace game
