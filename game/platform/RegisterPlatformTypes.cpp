#include "RegisterPlatformTypes.h"

#include "AdOverlay.h"
#include "TapAD.h"
#include "TapInit.h"
#include "TapLoginOverlay.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterPlatformTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    r.RegisterComponent<TapAD>("TapAD");
    r.RegisterComponent<AdOverlay>("AdOverlay");
    r.RegisterComponent<TapInit>("TapInit");
    r.RegisterComponent<TapLoginOverlay>("TapLoginOverlay");
}

}  // namespace game
