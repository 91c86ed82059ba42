#include "RegisterAllTypes.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/Resources.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/controls/RegisterControlsTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/course/RegisterCourseTypes.h"
#include "game/platform/RegisterPlatformTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/player/input/RegisterPlayerInputTypes.h"
#include "game/state/RegisterGameStateTypes.h"
#include "game/state/RegisterStateDataTypes.h"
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
    engine::RegisterControlsTypes();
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
