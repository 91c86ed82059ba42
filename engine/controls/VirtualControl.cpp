#include "engine/controls/VirtualControl.h"

#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

void VirtualControl::OnEnable() {
    if (auto* system = engine().Get<VirtualControlsSystem>())
        system->Register(this);
    else
        Debug::LogError(
            "\"{0}\" feeds no controls: this engine has no VirtualControlsSystem "
            "(Engine::Add<VirtualControlsSystem>)",
            name());
}

void VirtualControl::OnDisable() {
    if (auto* system = engine().Get<VirtualControlsSystem>()) system->Unregister(this);
}

}  // namespace engine
