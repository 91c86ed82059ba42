#include "RegisterAllTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/controls/RegisterInputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/components/RenderRegistration.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/course/RegisterCourseTypes.h"
#include "game/platform/RegisterPlatformTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/player/input/RegisterPlayerInputTypes.h"
#include "game/state/GameStateTypes.h"
#include "game/state/StateDataTypes.h"
#include "game/ui/RegisterUiTypes.h"
#include "game/world/RegisterWorldTypes.h"
#include "sample/SampleSpinner.h"

namespace app {

void RegisterAllTypes() {
    engine::RegisterAssetLoaders();
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterUiTypes();
    engine::RegisterInputTypes();
    engine::TypeRegistry::Get().RegisterComponent<SampleSpinner>("SampleSpinner");
    game::RegisterStateDataTypes();
    game::RegisterGameCoreTypes();
    game::RegisterGameStateTypes();
    game::RegisterPlayerTypes();
    game::RegisterPlayerInputTypes();
    game::RegisterCourseTypes();
    game::RegisterWorldTypes();
    game::RegisterUiTypes();
    game::RegisterPlatformTypes();
}

}  // namespace app
