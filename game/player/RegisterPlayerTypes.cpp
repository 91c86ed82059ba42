#include "RegisterPlayerTypes.h"

#include "MyCharacterController.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterPlayerTypes() {
    engine::TypeRegistry::Get().RegisterComponent<MyCharacterController>("MyCharacterController");
}

}  // namespace game
