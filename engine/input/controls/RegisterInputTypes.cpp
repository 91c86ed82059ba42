#include "engine/input/controls/RegisterInputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/controls/TouchButton.h"
#include "engine/input/controls/TouchPad.h"
#include "engine/input/controls/VirtualJoystick.h"

namespace engine {

void RegisterInputTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.RegisterComponent<VirtualJoystick>("VirtualJoystick");
    r.RegisterComponent<TouchPad>("TouchPad");
    r.RegisterComponent<TouchButton>("TouchButton");
}

}  // namespace engine
