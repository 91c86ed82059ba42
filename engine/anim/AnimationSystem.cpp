#include "AnimationSystem.h"

#include <algorithm>

#include "Animation.h"
#include "Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    animators_.reserve(256);
    animations_.reserve(64);
}

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem instance;
    return instance;
}

// The engine has no shutdown notice for systems, so membership follows the players: with none
// registered the system leaves the engine, which makes a destroyed engine (whose scenes disable every
// player) drop it cleanly. Leaving is only safe between frames, when the engine is not walking its system list.
void AnimationSystem::AttachIfNeeded() {
    Engine& current = Engine::Current();
    if (attached_ && playerCount() == 0 && (&current != engine_ || Time::frameCount() < lastEndedFrame_))
        attached_ = false;  // left idle inside a frame, and that engine has gone since
    if (attached_) return;
    current.AddSystem(this);
    engine_ = &current;
    attached_ = true;
    lastEndedFrame_ = Time::frameCount();
}

void AnimationSystem::DetachIfIdle() {
    if (!attached_ || playerCount() != 0) return;
    if (Time::frameCount() != lastEndedFrame_) return;  // inside a frame: stay until the next chance
    if (Engine::Exists() && &Engine::Current() == engine_) engine_->RemoveSystem(this);
    attached_ = false;
    engine_ = nullptr;
}

void AnimationSystem::Add(Animator& animator) {
    AttachIfNeeded();
    animators_.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    const ObjectId id = animator.id();
    std::erase_if(animators_, [id](const Ref<Animator>& r) { return r.id() == id; });
    DetachIfIdle();
}

void AnimationSystem::Add(Animation& animation) {
    AttachIfNeeded();
    animations_.emplace_back(&animation);
}

void AnimationSystem::Remove(Animation& animation) {
    const ObjectId id = animation.id();
    std::erase_if(animations_, [id](const Ref<Animation>& r) { return r.id() == id; });
    DetachIfIdle();
}

void AnimationSystem::BeforeLateUpdate() {
    const float dt = Time::deltaTime();
    for (const Ref<Animator>& a : animators_)
        if (Animator* animator = a.get()) animator->Step(dt);
    for (const Ref<Animation>& a : animations_)
        if (Animation* animation = a.get()) animation->Step(dt);
}

void AnimationSystem::EndOfFrame() { lastEndedFrame_ = Time::frameCount(); }

}  // namespace engine
