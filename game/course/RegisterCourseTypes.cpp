#include "RegisterCourseTypes.h"

#include "AutoDisplayGround.h"
#include "GradientDoor.h"
#include "PumpkinUpDownLevel.h"
#include "Water.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterCourseTypes() {
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
    types.RegisterComponent<Water>("Water");
    types.RegisterComponent<AutoDisplayGround>("AutoDisplayGround");
    types.RegisterComponent<PumpkinUpDownLevel>("PumpkinUpDownLevel");
    types.RegisterComponent<GradientDoor>("GradientDoor");
}

}  // namespace game
