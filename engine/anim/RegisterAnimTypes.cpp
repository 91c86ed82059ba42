#include "RegisterAnimTypes.h"

#include "Animation.h"
#include "AnimationClip.h"
#include "Animator.h"
#include "AnimatorController.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() {
    TypeRegistry& registry = TypeRegistry::Get();
    registry.RegisterComponent<Animator>("Animator");
    registry.RegisterComponent<Animation>("Animation");
    registry.RegisterAsset<AnimatorController>("AnimatorController");
    registry.RegisterAsset<AnimationClip>("AnimationClip");
}

}  // namespace engine
