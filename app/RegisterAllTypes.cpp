#include "RegisterAllTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/service/GameSystems.h"
#include "sample/SampleSpinner.h"

namespace app {

void RegisterAllTypes() {
    game::RegisterGameTypes();
    engine::TypeRegistry::Get().RegisterComponent<SampleSpinner>("SampleSpinner");
}

}  // namespace app
