#include "RegisterPlayerTypes.h"

#include "MyCharacterController.h"
#include "PetController.h"
#include "engine/core/TypeRegistry.h"
#include "monster/MonsterChaseLevel.h"
#include "monster/MonsterController.h"
#include "npc/MyPath.h"
#include "npc/MyPathPoint.h"
#include "npc/NPCController.h"

namespace game {

void RegisterPlayerTypes() {
    auto& types = engine::TypeRegistry::Get();
    types.RegisterComponent<MyCharacterController>("MyCharacterController");
    types.RegisterComponent<NPCController>("NPCController");
    types.RegisterComponent<MyPath>("MyPath");
    types.RegisterComponent<MyPathPoint>("MyPathPoint");
    types.RegisterComponent<MonsterController>("MonsterController");
    types.RegisterComponent<MonsterChaseLevel>("MonsterChaseLevel");
    types.RegisterComponent<PetController>("PetController");
}

}  // namespace game
