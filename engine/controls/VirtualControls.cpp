#include "engine/controls/VirtualControls.h"

#include "engine/controls/VirtualControlsSystem.h"

namespace engine {

float VirtualControls::GetAxis(std::string_view name) {
    const auto* s = VirtualControlsSystem::Current();
    return s ? s->GetAxis(name) : 0.0f;
}

bool VirtualControls::GetButton(std::string_view name) {
    const auto* s = VirtualControlsSystem::Current();
    return s && s->GetButton(name);
}

bool VirtualControls::GetButtonDown(std::string_view name) {
    const auto* s = VirtualControlsSystem::Current();
    return s && s->GetButtonDown(name);
}

bool VirtualControls::GetButtonUp(std::string_view name) {
    const auto* s = VirtualControlsSystem::Current();
    return s && s->GetButtonUp(name);
}

}  // namespace engine
