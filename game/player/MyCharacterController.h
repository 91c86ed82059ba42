#pragma once
// The player's character: a physics body steered relative to the camera, jumping, falling,
// probing for ground and walls, dying, growing in speed and stamina, wearing a skin and wings.

#include <memory>
#include <string>
#include <vector>

#include "IDie.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "fsm/PlayerFSM.h"
#include "game/core/AudioType.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

struct BagItem;
struct CharacterData;
class Chest;
class GameDefine;
class GameManager;
class MyThirdPersonCamera;
class PetController;

/// On the root of the character rig: the rigid body on the same object, direct children
/// "CameraTarget", "GroundCheckTarget" (ground probe points), "PetFollowTarget",
/// "FallWallCheckTarget" (wall probe points), the skin model as the first child (with the
/// animator and the bone "mixamorig:Spine2"), colliders on direct children.
///
/// Every frame the two state machines update, then input is read; every physics step the body
/// probes the ground, turns and moves (not while training) and performs a pending jump. Flags
/// carry intent between the two loops. Reads its record from GameManager once InitGameDataEvent
/// is raised; tuning constants come from GameDefine.
class MyCharacterController : public engine::Behaviour, public IDie {
public:
    // --- record and scene values --------------------------------------------------------------
    /// The live character record of the save (shared with GameManager); null until bound.
    std::shared_ptr<CharacterData> data;
    /// Skin index of the last showcase tap.
    int selectedSkinIdx = 0;
    /// The follow camera; its yaw orients movement (scene-set).
    engine::Ref<MyThirdPersonCamera> thirdPersonCamera;
    /// Child "CameraTarget": the point the camera follows.
    engine::Ref<engine::Transform> thisCameraTarget;
    /// Velocity of whatever carries the character (boat, rotating platform); x and z are added to the
    /// walking velocity. Written by carriers, zero when not carried.
    engine::Vector3 outSideSpeed{0.0f};
    /// Turning rate factor, 0.1..5 (scene-set): fraction per second of the way to the heading.
    float rotateSmoothSpeed = 5.0f;
    /// Downward speed imposed when a fall starts: 1, or 2 at 6 m/s and more.
    float jumpDownFixForce = 1.0f;
    /// Current stamina, 0..maxEnergy; refilled at every binding, never saved.
    float currentEnergy = 0.0f;
    /// Ground probe origins: the children of "GroundCheckTarget", in order.
    std::vector<engine::Ref<engine::Transform>> groundCheckPoint;
    /// Wall probe origins: the children of "FallWallCheckTarget", in order.
    std::vector<engine::Ref<engine::Transform>> fallWallCheckPoint;
    /// A wall is ahead while airborne: the move step removes the velocity along the facing.
    bool isDisableFowrdInput = false;
    /// The first animator in the hierarchy (the skin model's); replaced by a skin change.
    engine::Ref<engine::Animator> animator;
    /// Body states on animation layer 0, and the single arm state on layer 1; made on the first frame.
    std::unique_ptr<PlayerFSM> mainFSM;
    std::unique_ptr<PlayerFSM> armFSM;

    // --- flags (see the class comment) --------------------------------------------------------
    /// The joystick asks for movement and there is stamina (input, every frame).
    bool isRun = false;
    /// A jump was requested and not yet performed (input sets it, the jump clears it).
    bool isJump = false;
    /// Rising after a jump.
    bool jumpUping = false;
    /// Falling.
    bool jumpDowning = false;
    /// A ground probe hit in the last physics step.
    bool isGround = false;
    /// Dead; cleared by revival or restart.
    bool isDie = false;
    /// Unit horizontal direction of travel, or zero.
    engine::Vector3 moveDir{0.0f};
    /// The first rigid body in the hierarchy.
    engine::Ref<engine::Rigidbody> rb;
    /// Bag entries of the pets that follow the character, in the order they were chosen.
    std::vector<std::shared_ptr<BagItem>> followLogicPetList;
    /// The pet objects shown for them, in the same order (pool kind 宠物).
    std::vector<engine::Ref<PetController>> followPetControllerList;
    /// Child "PetFollowTarget": what the pets follow.
    engine::Ref<engine::Transform> petFollowPoint;
    /// The bone "mixamorig:Spine2" of the skin model: where wings hang.
    engine::Ref<engine::Transform> wingHangPoint;

    // --- lifecycle ----------------------------------------------------------------------------
    /// Finds the rig's parts (rigid body, animator, probe points, targets, wing bone).
    void Awake() override;
    /// Subscribes the record binding to GameManager::InitGameDataEvent.
    void OnEnable() override;
    void OnDisable() override;
    /// Builds the state machines, enters idle and do-nothing, and starts the camera on the target.
    void Start() override;
    /// The two machines update, then input is read (not while dead).
    void Update() override;
    /// Ground probe, turn and move (not while training), pending jump; nothing while dead.
    void FixedUpdate() override;

    /// Binds to the live record (raised once by GameManager): refills stamina, wears the saved skin
    /// and wing, collects the following pets and grows the speed figures once.
    void InitCharacterData();
    /// Creates both machines afresh and registers the eight states.
    void InitFSM();

    // --- IDie ---------------------------------------------------------------------------------
    /// Stops the horizontal motion and dies (ending any training): sound, vibration, interstitial request.
    void Die() override;
    /// Applies `hitForce` as an impulse and dies as above.
    void Die(const engine::Vector3& hitForce) override;

    // --- placement and training ---------------------------------------------------------------
    /// Teleports the body to `tarPoint`'s rotation, then position; the velocity is kept. Ends any
    /// training: the character is no longer on the machine (a machine re-enters it after the move).
    void MoveToSpawnPoint(engine::Transform* tarPoint);
    /// Clears isDie.
    void Revive();
    /// Horizontal velocity to zero, vertical kept.
    void StopMove();
    void ResetDisableFowrdInput();
    /// Called by training machines: switches mainFSM to speed or stamina training.
    void EnterSpeedTrain();
    void EnterEnergyTrain();
    /// Back to idle when training (transport, revival, death, leaving the machine); else nothing.
    void LeaveTraining();

    // --- queries used by the states -------------------------------------------------------------
    /// Not grounded and sinking faster than 0.05 m/s: starts the fall (flags, sink speed) and answers true.
    bool IsJumpDownState();
    bool IsRunState() const { return isGround && isRun; }
    bool IsJumpUpState() const { return jumpUping; }
    bool IsIdleState() const { return isGround && !jumpUping && !jumpDowning && !isRun; }
    bool IsDieState() const { return isDie; }
    /// Wall probe along the facing from every wall probe point: sets or clears isDisableFowrdInput.
    void FallToWallRayCheck();

    // --- stamina and speed growth (per frame, dt = this frame's duration) ------------------------
    /// currentEnergy ← maxEnergy.
    void ResetCurrentEnergy();
    /// Spends stamina at GetEnergyCostSpeed; at 0 releases the joystick, shows "体力不足" and vibrates.
    void CostCurrentEnergy();
    /// Regains stamina at energyRecoverySpeed, up to maxEnergy.
    void RecoveryEnergy();
    /// Grows the displayed speed by the speed-add ratio and the real speed by its fast or slow share, capped.
    void UpdateMoveSpeed();
    /// Grows maxEnergy at maxEnergyAddSpeed; currentEnergy is left as it is.
    void UpdateMaxEnergy();
    /// (move speed + speed buff) × moveAnimSpeedRatio × fixedSpeed: the run animation's "MoveSpeed".
    float GetMoveSpeedToAnimationSpeed() const;

    // --- appearance ---------------------------------------------------------------------------
    /// Replaces the skin model by the template of skin row `skinIdx` and re-hangs the worn wing.
    /// A missing row or template keeps the current model (logged).
    void SetSkin(int skinIdx);
    /// Removes the worn wing, zeroes the wing bonuses, stores `wingIdx` and, unless it is -1, hangs
    /// that wing and adds its bonuses; then raises the save event.
    void SetWing(int wingIdx);
    /// data.currentWingIdx (-1: none; also -1 before binding).
    int GetCurrentEquipWing() const;

    // --- follower pets (through GameManager's fronts) ------------------------------------------
    /// Lets `petItem` follow: false when the list is full, the entry already follows, is not a pet
    /// or its row is missing; otherwise flags it, appends it and rebuilds the followers.
    bool AddFollowPet(const std::shared_ptr<BagItem>& petItem);
    /// False when `petItem` does not follow; otherwise clears its flag, removes it and rebuilds.
    bool RemoveFollowPet(const std::shared_ptr<BagItem>& petItem);
    /// Entries in followLogicPetList.
    int GetCurrentFollowNum() const { return static_cast<int>(followLogicPetList.size()); }
    /// data.followPetmaxNum ← GameDefine::maxFollowNum; rebuilds nothing.
    void UpgrateMaxFollowNum();
    /// Gives every shown pet back to the pool, zeroes the pet bonuses and shows one pooled pet per
    /// entry (adding its bonuses) in the formation behind petFollowPoint.
    void UpdatePetToFollow();

    // --- world taps (InputManager's events, subscribed while enabled) -------------------------
    /// Skin showcase tap: remembers the skin; an unlocked one is put on at once, a locked one asks
    /// for a rewarded video with AdToUnlockSkin as its reward. -1 does nothing.
    void ClickSkinConfigIdxEvent(int skinIdx, bool skinIsLock);
    /// Wing showcase tap: an owned wing is put on; otherwise (unless -1) the store's wing tab.
    void ClickWingConfigIdxEvent(int wingIdx);
    /// Chest tap: opens the chest, if the tap reached one.
    void ClickChestEvent(Chest* chest);
    /// The rewarded video's reward: today's showcase skin selectedSkinIdx is unlocked and put on.
    void AdToUnlockSkin();

    static void Describe(engine::Fields<MyCharacterController>& f);

private:
    void HandleInput();
    void GroundCheck();
    void DoRotate();
    void DoMove();
    void DoJump();
    void JumpDown();
    bool IsTraining() const;
    std::vector<engine::Ref<engine::Transform>> ChildrenOf(const char* childName) const;
    void FindWingHangPoint();
    void PlayAudio(AudioType audioType) const;
    int MaxFollowNum() const;

    // GameManager's buff and rate queries (GetSpeedBuff, GetJumpBuff, GetEnergyCostSpeed,
    // GetSpeedAddRatio); neutral without the service.
    float SpeedBuff() const;
    float JumpBuff() const;
    float EnergyCostSpeed() const;
    float SpeedAddRatio() const;
    float FixedSpeed() const;
};

}  // namespace game
