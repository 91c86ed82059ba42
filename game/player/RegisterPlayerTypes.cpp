#include "RegisterPlayerTypes.h"

#include "MyCharacterController.h"
#include "PetController.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterPlayerTypes() {
    engine::TypeRegistry::Get().RegisterComponent<MyCharacterController>("MyCharacterController");
    engine::TypeRegistry::Get().RegisterComponent<PetController>("PetController");
}

}  // namespace game
