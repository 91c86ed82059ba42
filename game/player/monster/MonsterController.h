#pragma once
// A monster guarding a zone: runs straight at the player inside it, catches within reach, and the
// player dies a second later unless they got out of the zone meanwhile.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class MyCharacterController;

/// On the monster's root, next to its Rigidbody (rotation frozen) and Animator. Its zone
/// (MonsterChaseLevel) sets and clears the target. Every physics step it stands still without a
/// live target or while catching, otherwise turns and runs at the target horizontally. Every frame,
/// closer than `moveOffset` (in 3D) starts a catch: the attack plays and DestroyTarget runs 1 s later.
/// A target that is already dead (a hazard got there first) counts as none: it is not caught again.
class MonsterController : public engine::Behaviour {
public:
    /// Seconds from the start of a catch to DestroyTarget.
    static constexpr float kCatchDelay = 1.0f;

    /// Catch distance, m (scene-set).
    float moveOffset = 0;
    /// Chase speed, m/s (scene-set).
    float moveSpeed = 0;
    /// Turning rate factor: fraction per second of the way to the heading (scene-set).
    float rotateSpeed = 0;
    /// Animation states without a target, while chasing and for the catch (scene-set).
    std::string idleName = "Idle";
    std::string runName = "Run";
    std::string attackName = "Attack";

    void Awake() override;
    /// Stand still, or turn and run at the live target.
    void FixedUpdate() override;
    /// Catch test and animation.
    void Update() override;

    void SetAttackCharacter(MyCharacterController* ct);
    MyCharacterController* GetAttackCharacter() const;
    /// The character being chased when it is alive, else null.
    MyCharacterController* LiveTarget() const;
    /// Ends a catch: a live target still in the zone dies; the target and the catch are cleared.
    void DestroyTarget();
    bool IsCatch() const { return isCatch; }
    std::string_view LastTargetAnim() const { return lastTargetAnim; }

    static void Describe(engine::Fields<MonsterController>& f);

private:
    engine::Routine DestroyTargetLater();
    void CrossFadeTo(const std::string& state);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<MyCharacterController> attackCharacter;
    std::string_view lastTargetAnim;
    bool isCatch = false;
};

}  // namespace game
