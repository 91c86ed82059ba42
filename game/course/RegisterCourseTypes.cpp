#include "RegisterCourseTypes.h"

#include "AutoDisplayGround.h"
#include "AutoRotate.h"
#include "Axe.h"
#include "Boat.h"
#include "FallingRock.h"
#include "FallingRockLevel.h"
#include "GradientDoor.h"
#include "Pendulum.h"
#include "PlumStakes.h"
#include "PumpkinUpDownLevel.h"
#include "RollingLog.h"
#include "RotatingPlatform.h"
#include "Water.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterCourseTypes() {
    auto& registry = engine::TypeRegistry::Get();
    registry.RegisterComponent<Water>("Water");
    registry.RegisterComponent<AutoRotate>("AutoRotate");
    registry.RegisterComponent<RotatingPlatform>("RotatingPlatform");
    registry.RegisterComponent<PlumStakes>("PlumStakes");
    registry.RegisterComponent<Pendulum>("Pendulum");
    registry.RegisterComponent<Axe>("Axe");
    registry.RegisterComponent<RollingLog>("RollingLog");
    registry.RegisterComponent<FallingRock>("FallingRock");
    registry.RegisterComponent<FallingRockLevel>("FallingRockLevel");
    registry.RegisterComponent<Boat>("Boat");
    registry.RegisterComponent<AutoDisplayGround>("AutoDisplayGround");
    registry.RegisterComponent<PumpkinUpDownLevel>("PumpkinUpDownLevel");
    registry.RegisterComponent<GradientDoor>("GradientDoor");
}

}  // namespace game
