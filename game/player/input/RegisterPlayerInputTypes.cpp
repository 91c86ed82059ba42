#include "RegisterPlayerInputTypes.h"

#include "InputManager.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/autopilot/AutopilotPath.h"
#include "game/player/camera/MyThirdPersonCamera.h"

namespace game {

void RegisterPlayerInputTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    registry.RegisterComponent<InputManager>("InputManager");
    registry.RegisterComponent<MyThirdPersonCamera>("MyThirdPersonCamera");
    registry.RegisterComponent<AutopilotPath>("AutopilotPath");
}

}  // namespace game
