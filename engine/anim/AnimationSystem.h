#pragma once
// The frame-loop hook that advances every live Animator and Animation after Update and routines.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Animation;
class Component;

/// Made by the app or a test fixture with `engine.Add<AnimationSystem>()`; owned by that engine.
/// Players register themselves in OnEnable and leave in OnDisable; nothing else needs to call Add
/// or Remove.
class AnimationSystem final : public EngineSystem {
public:
    AnimationSystem();

    /// The system of `player`'s engine; logs an error naming the object and returns null when that
    /// engine has none.
    static AnimationSystem* Of(const Component& player);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);
    /// Live Animators and Animations being advanced.
    size_t playerCount() const { return animators_.size() + animations_.size(); }

    /// Steps every registered player by the frame's scaled delta time.
    void BeforeLateUpdate() override;
    /// After other systems in every phase.
    int Order() const override { return 1000; }

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animations_;
};

}  // namespace engine
