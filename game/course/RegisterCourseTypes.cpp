#include "RegisterCourseTypes.h"

#include "Water.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterCourseTypes() { engine::TypeRegistry::Get().RegisterComponent<Water>("Water"); }

}  // namespace game
