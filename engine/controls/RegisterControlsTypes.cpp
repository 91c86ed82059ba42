#include "engine/controls/RegisterControlsTypes.h"

#include "engine/controls/TouchButton.h"
#include "engine/controls/TouchPad.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterControlsTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.RegisterComponent<VirtualJoystick>("VirtualJoystick");
    r.RegisterComponent<TouchPad>("TouchPad");
    r.RegisterComponent<TouchButton>("TouchButton");
}

}  // namespace engine
