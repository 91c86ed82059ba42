#include "engine/input/controls/VirtualControl.h"

#include "engine/input/controls/VirtualControlsSystem.h"

namespace engine {

void VirtualControl::OnEnable() { VirtualControlsSystem::Register(this); }
void VirtualControl::OnDisable() { VirtualControlsSystem::Unregister(this); }

}  // namespace engine
