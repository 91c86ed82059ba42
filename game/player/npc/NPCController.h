#pragma once
// A computer-controlled runner: runs a path of points from its portal, jumps gaps and obstacles by
// itself, dies on every hazard and starts again from its portal five seconds later.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "MyPathPoint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/player/ICarried.h"
#include "game/player/IDie.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class Portal;

/// On the root of the runner rig (Prefab/Player/NPC): the rigid body on the same object, the skin
/// model as the first child (animator, bone "mixamorig:Spine2"), direct children
/// "GroundCheckTarget" (probe points) and "PetFollowTarget", colliders on direct children. Built
/// like the player's rig but without input, stamina, growth, bonuses, state machine or camera.
///
/// Every physics step (alive): ground probe; with points queued, the terrain check (jump when an
/// obstacle is ahead or the ground ends at `checkDistance`, and there is ground one metre ahead),
/// then the run to the first queued point, where it waits `waitTime`. Every frame the animation
/// follows the body. Carriers add their velocity through ICarried; hazards kill through IDie.
class NPCController : public engine::Behaviour, public IDie, public ICarried {
public:
    /// Revival comes this long after a death, s.
    static constexpr float kReviveDelay = 5.0f;
    /// A point counts as reached within this distance on both horizontal axes, m.
    static constexpr float kArriveDistance = 0.1f;
    /// Room kept in the queue so that appending paths during play never allocates.
    static constexpr size_t kQueueCapacity = 1024;
    /// At most this many pets follow a runner.
    static constexpr int kMaxPets = 3;

    /// Skin row worn; also the key of this runner's avatar on the HUD.
    int configIdx = -1;
    /// Running speed, m/s (scene-set).
    float moveSpeed = 5;
    /// Turning rate factor: fraction per second of the way to the heading (scene-set).
    float rotateSpeed = 10;
    /// Upward and forward parts of the jump impulse, N·s (scene-set).
    float jumpForce = 7;
    float jumpForwardPower = 2;
    /// Length of the obstacle ray and distance of the gap probe, m (scene-set).
    float checkDistance = 2;
    /// Length of the gap probe, m (scene-set).
    float cliffCheckDistance = 1.5f;
    /// Animation float set to moveSpeed / 5 while running (scene-set).
    std::string moveSpeedParameter = "MoveSpeed";
    /// Layers this runner's colliders pass through: other runners and the player, so a crowd at a
    /// portal does not shove anyone into the water (scene-set).
    engine::LayerMask passThroughLayers;

    /// Ground probe origins: the children of "GroundCheckTarget", in order.
    std::vector<engine::Ref<engine::Transform>> groundCheckPoint;
    /// The first animator in the hierarchy (the skin model's); replaced by a skin change.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> _rb;
    /// The bone "mixamorig:Spine2" of the skin model.
    engine::Ref<engine::Transform> wingHangPoint;
    /// Child "PetFollowTarget".
    engine::Ref<engine::Transform> petFollowPoint;
    /// A ground probe hit in the last physics step.
    bool isGround = false;
    bool isDie = false;
    /// Seconds already waited at the current point.
    float timer = 0;
    /// Spawn portal: start and revival place, and source of new paths.
    engine::Ref<Portal> initPortal;
    /// Velocity of whatever carries the runner (boat, rotating platform); zero when not carried.
    engine::Vector3 outSideSpeed{0.0f};

    // --- lifecycle ----------------------------------------------------------------------------
    /// Finds the rig's parts and makes its layer pass through `passThroughLayers`.
    void Awake() override;
    /// Ground probe, terrain check and jump, run to the target; nothing while dead.
    void FixedUpdate() override;
    /// The animation state of the body (PlayAnim).
    void Update() override;

    // --- dressing and placing (NPC spawning) -----------------------------------------------------
    /// Replaces the skin model by skin row `skin`'s template; a missing row or template keeps the
    /// current one (logged). Nothing is saved and no wing is put on again.
    void SetSkin(int skin);
    /// Takes off every wing (children of the wing bone named "…Wings…") and hangs wing row
    /// `wingIdx`, or none for -1. A runner's wing gives no bonus.
    void SetWing(int wingIdx);
    /// Draws 0 to 3 pets (none with probability 6/9) and a random pet row for each.
    void SetPet();
    /// Stores both and puts the body on `portal`'s arrival point.
    void Init(int configIdx, Portal* portal);
    /// Appends `targets` to the queue, in order; the queue is not cleared. Points beyond
    /// kQueueCapacity are dropped with a warning.
    void SetMovePath(std::span<const engine::Ref<MyPathPoint>> targets);
    int GetConfigIdx() const { return configIdx; }

    // --- IDie, ICarried -----------------------------------------------------------------------
    /// Stops the horizontal motion and dies; revives kReviveDelay later. Each call schedules its
    /// own revival, dead or not.
    void Die() override;
    /// Applies `hitForce` as an impulse and dies as above.
    void Die(const engine::Vector3& hitForce) override;
    void SetOutSideSpeed(const engine::Vector3& speed) override { outSideSpeed = speed; }
    /// Back on the spawn portal's point (velocity kept) with a new random path from its network.
    void Revive();

    // --- queries ------------------------------------------------------------------------------
    /// Points still to visit; front() is the current target.
    std::span<const engine::Ref<MyPathPoint>> Queue() const;
    /// The animation state last cross-faded to ("" before the first).
    std::string_view LastTargetAnim() const { return lastTargetAnim; }
    /// Pet rows drawn by SetPet, in follow order (the pets' angle offsets: PetFollowAngles).
    std::span<const int> PetConfigIdx() const { return {petConfigIdx.data(), static_cast<size_t>(petCount)}; }
    /// Angle offsets (degrees) behind the follow point for `count` pets: 0; −40, 40; −60, 0, 60.
    static std::span<const float> PetFollowAngles(int count);
    /// Jump decision of the terrain check: an obstacle ahead (A) or no ground at the probe
    /// distance (B missing), and ground one metre ahead (C).
    static bool ShouldJump(bool obstacleAhead, bool groundAtProbe, bool groundOneMetreAhead) {
        return (obstacleAhead || !groundAtProbe) && groundOneMetreAhead;
    }

    static void Describe(engine::Fields<NPCController>& f);

private:
    void GroundCheck();
    bool TerrainSaysJump() const;
    void Jump();
    void MoveToTarget();
    void StopMove();
    void PlayAnim();
    void ClearQueue();
    void DieAndScheduleRevival();
    engine::Routine ReviveLater();
    engine::Vector3 Forward() const;

    /// Points still to visit from index `queueHead` on; the storage is reused, never shrunk.
    std::vector<engine::Ref<MyPathPoint>> targetPointQueue;
    size_t queueHead = 0;
    std::string_view lastTargetAnim;
    std::array<int, kMaxPets> petConfigIdx{};
    int petCount = 0;
};

}  // namespace game
