#include "RegisterWorldTypes.h"

#include "Portal.h"
#include "WorldPortal.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterWorldTypes() {
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
    types.RegisterComponent<Portal>("Portal");
    types.RegisterComponent<WorldPortal>("WorldPortal");
}

}  // namespace game
