#include "RegisterGameStateTypes.h"

#include "GameManager.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterGameStateTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    registry.RegisterComponent<GameManager>("GameManager");
}

}  // namespace game
