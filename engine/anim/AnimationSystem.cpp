#include "AnimationSystem.h"

#include <algorithm>

#include "Animation.h"
#include "Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    animators_.reserve(256);
    animations_.reserve(64);
}

AnimationSystem* AnimationSystem::Of(const Component& player) {
    if (auto* system = player.engine().Get<AnimationSystem>()) return system;
    Debug::LogError("\"{0}\" does not animate: this engine has no AnimationSystem (Engine::Add<AnimationSystem>)",
                    player.name());
    return nullptr;
}

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(&animator); }

void AnimationSystem::Remove(Animator& animator) {
    const ObjectId id = animator.id();
    std::erase_if(animators_, [id](const Ref<Animator>& r) { return r.id() == id; });
}

void AnimationSystem::Add(Animation& animation) { animations_.emplace_back(&animation); }

void AnimationSystem::Remove(Animation& animation) {
    const ObjectId id = animation.id();
    std::erase_if(animations_, [id](const Ref<Animation>& r) { return r.id() == id; });
}

void AnimationSystem::BeforeLateUpdate() {
    const float dt = Time::deltaTime();
    for (const Ref<Animator>& a : animators_)
        if (Animator* animator = a.get()) animator->Step(dt);
    for (const Ref<Animation>& a : animations_)
        if (Animation* animation = a.get()) animation->Step(dt);
}

}  // namespace engine
