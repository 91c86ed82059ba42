// Sections: creation · physics step · animation · dressing and placing · death and revival.

#include "NPCController.h"

#include <cmath>
#include <memory>

#include "MyPath.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameDefine.h"
#include "game/player/RigParts.h"
#include "game/service/GameManager.h"
#include "game/world/Portal.h"

namespace game {

namespace {

constexpr std::string_view kWingBoneName = "mixamorig:Spine2";
constexpr std::string_view kWingNameMark = "Wings";
constexpr std::string_view kIdle = "Idle";
constexpr std::string_view kRun = "Run";
constexpr std::string_view kJumpUp = "JumpUp";
constexpr std::string_view kJumpDown = "JumpDown";
constexpr std::string_view kDie = "Die";
constexpr float kCrossFade = 0.1f;
// The terrain rays start this high above the feet, m.
constexpr float kRayHeight = 0.4f;
// Ground one metre ahead is probed down this far, m.
constexpr float kLandingProbeLength = 3.0f;
constexpr float kRunningSpeed = 0.1f;
// SetPet draws from −5 to 3: no pets with probability 6/9.
constexpr int kPetDrawLow = -5;
constexpr float kAnimSpeedOfMoveSpeed = 1.0f / 5.0f;

std::string_view PortalName(const Portal* portal) { return portal ? std::string_view(portal->portalName) : "（无）"; }

}  // namespace

void NPCController::Describe(engine::Fields<NPCController>& f) {
    Behaviour::Describe(f);
    f.Field("moveSpeed", &NPCController::moveSpeed)
        .Field("rotateSpeed", &NPCController::rotateSpeed)
        .Field("jumpForce", &NPCController::jumpForce)
        .Field("jumpForwardPower", &NPCController::jumpForwardPower)
        .Field("checkDistance", &NPCController::checkDistance)
        .Field("cliffCheckDistance", &NPCController::cliffCheckDistance)
        .Field("moveSpeedParameter", &NPCController::moveSpeedParameter)
        .Field("passThroughLayers", &NPCController::passThroughLayers);
}

// --- creation -----------------------------------------------------------------------------

void NPCController::Awake() {
    _rb = gameObject()->GetComponent<engine::Rigidbody>();
    animator = GetComponentInChildren<engine::Animator>();
    groundCheckPoint = RigChildrenOf(transform(), "GroundCheckTarget");
    wingHangPoint = FindLiveBone(transform(), kWingBoneName);
    petFollowPoint = transform()->Find("PetFollowTarget");
    targetPointQueue.reserve(kQueueCapacity);
    if (!_rb) engine::Debug::LogError("NPC \"{0}\" 的根物体没有 Rigidbody：它不会移动", name());
    if (groundCheckPoint.empty())
        engine::Debug::LogWarning("NPC \"{0}\" 的 GroundCheckTarget 没有检测点：它永远不会着地", name());
    const int own = gameObject()->layer();
    for (int layer = 0; layer < 32; ++layer)
        if (passThroughLayers.Contains(layer)) engine::Physics::IgnoreLayerCollision(own, layer);
}

// --- physics step -------------------------------------------------------------------------

void NPCController::FixedUpdate() {
    if (isDie || !_rb) return;
    GroundCheck();
    if (queueHead == targetPointQueue.size()) {
        StopMove();
        return;
    }
    if (isGround && TerrainSaysJump()) Jump();
    MoveToTarget();
}

void NPCController::GroundCheck() {
    isGround = false;
    const GameDefine* define = GameDefine::Instance();
    if (!define) return;
    for (const engine::Ref<engine::Transform>& point : groundCheckPoint) {
        if (point && engine::Physics::Raycast(point->position(), engine::Vec3::Down(), define->groundRayLength,
                                              define->groundLayer, engine::QueryTriggerInteraction::Ignore)) {
            isGround = true;
            return;
        }
    }
}

engine::Vector3 NPCController::Forward() const { return _rb->rotation() * engine::Vec3::Forward(); }

bool NPCController::TerrainSaysJump() const {
    const GameDefine* define = GameDefine::Instance();
    if (!define) return false;
    const engine::LayerMask ground = define->groundLayer;
    const engine::Vector3 o = _rb->position() + engine::Vec3::Up() * kRayHeight;
    const engine::Vector3 f = Forward();
    const bool a = engine::Physics::Raycast(o, f, checkDistance, ground);
    const bool b = engine::Physics::Raycast(o + f * checkDistance, engine::Vec3::Down(), cliffCheckDistance, ground);
    const bool c = engine::Physics::Raycast(o + f, engine::Vec3::Down(), kLandingProbeLength, ground);
    return ShouldJump(a, b, c);
}

void NPCController::Jump() {
    engine::Vector3 v = _rb->velocity();
    v.y = 0;
    _rb->SetVelocity(v);
    _rb->AddForce(engine::Vec3::Up() * jumpForce + Forward() * jumpForwardPower, engine::ForceMode::Impulse);
}

void NPCController::MoveToTarget() {
    MyPathPoint* target = targetPointQueue[queueHead].get();
    if (!target) {  // a point destroyed since it was queued: skip it
        ++queueHead;
        return;
    }
    engine::Vector3 d = target->transform()->position() - _rb->position();
    d.y = 0;
    if (std::abs(d.x) < kArriveDistance && std::abs(d.z) < kArriveDistance) {
        if (timer < target->waitTime) {
            StopMove();
            timer += engine::Time::fixedDeltaTime();
            return;
        }
        ++queueHead;
        timer = 0;
        if (queueHead == targetPointQueue.size()) ClearQueue();
        return;
    }
    const engine::Vector3 u = engine::Normalize(d);
    const engine::Quaternion look = engine::Quat::LookRotation(u, engine::Vec3::Up());
    _rb->MoveRotation(engine::Quat::Lerp(_rb->rotation(), look, rotateSpeed * engine::Time::fixedDeltaTime()));
    if (!isGround) return;  // in the air the body keeps what the jump gave it
    const float vy = _rb->velocity().y;
    _rb->SetVelocity({u.x * moveSpeed + outSideSpeed.x, vy + outSideSpeed.y, u.z * moveSpeed + outSideSpeed.z});
}

void NPCController::StopMove() {
    if (_rb) _rb->SetVelocity({0.0f, _rb->velocity().y, 0.0f});
}

// --- animation ----------------------------------------------------------------------------

void NPCController::Update() { PlayAnim(); }

void NPCController::PlayAnim() {
    engine::Animator* anim = animator.get();
    if (!anim || !_rb) return;
    std::string_view wanted;
    if (isDie) {
        wanted = kDie;
    } else if (isGround) {
        wanted = engine::Magnitude(_rb->velocity()) > kRunningSpeed ? kRun : kIdle;
        if (wanted == kRun) anim->SetFloat(moveSpeedParameter, moveSpeed * kAnimSpeedOfMoveSpeed);
    } else {
        wanted = _rb->velocity().y < 0 ? kJumpDown : kJumpUp;
    }
    if (wanted == lastTargetAnim) return;
    anim->CrossFade(wanted, kCrossFade, 0);
    lastTargetAnim = wanted;
}

// --- dressing and placing -----------------------------------------------------------------

void NPCController::SetSkin(int skin) {
    GameManager* gm = GameManager::Instance();
    const GameDefine* define = GameDefine::Instance();
    if (!gm || !define) {
        engine::Debug::LogError("NPC \"{0}\" 换皮肤需要 GameManager 和 GameDefine，保留当前外观", name());
        return;
    }
    const GameConfig::CharacterConfigInfoClass* row = gm->GetCharacterConfigInfoByIndex(skin);
    if (!row) {
        engine::Debug::LogError("皮肤 {0} 不在角色配置表中（Config/CharacterConfig），NPC \"{1}\" 保留当前外观", skin,
                                name());
        return;
    }
    const std::shared_ptr<engine::Prefab> skinTemplate = gm->LoadGameObjectFromResource(define->skinPrefabPath + row->prefabName);
    if (!skinTemplate) return;  // the cache has logged the missing template
    if (_rb) _rb->SetUseGravity(false);
    if (transform()->childCount() > 0) engine::Object::Destroy(transform()->GetChild(0)->gameObject());
    // First among the children, so the in-order searches find the new model before the old one,
    // which stays until the end of the frame.
    if (engine::GameObject* model = engine::Instantiate(skinTemplate.get(), transform()))
        model->transform()->SetAsFirstSibling();
    animator = GetComponentInChildren<engine::Animator>();
    wingHangPoint = FindLiveBone(transform(), kWingBoneName);
    lastTargetAnim = {};  // the new model's animator starts in its own default state
    if (_rb) _rb->SetUseGravity(true);
}

void NPCController::SetWing(int wingIdx) {
    if (engine::Transform* bone = wingHangPoint.get())
        for (int i = bone->childCount() - 1; i >= 0; --i)
            if (bone->GetChild(i)->gameObject()->name().find(kWingNameMark) != std::string::npos)
                engine::Object::Destroy(bone->GetChild(i)->gameObject());
    if (wingIdx == -1) return;
    GameManager* gm = GameManager::Instance();
    const GameDefine* define = GameDefine::Instance();
    const GameConfig::WingConfigInfoClass* row = gm ? gm->GetWingConfigInfoByIndex(wingIdx) : nullptr;
    if (!row || !define) {
        engine::Debug::LogError("翅膀 {0} 不在翅膀配置表中（Config/WingConfig），NPC \"{1}\" 不挂翅膀", wingIdx, name());
        return;
    }
    const std::shared_ptr<engine::Prefab> wingTemplate = gm->LoadGameObjectFromResource(define->wingPrefabPath + row->prefabName);
    if (!wingTemplate) return;  // the cache has logged it
    if (!wingHangPoint) {
        engine::Debug::LogWarning("NPC \"{0}\" 的皮肤模型里没有骨骼 {1}，翅膀无处可挂", name(), kWingBoneName);
        return;
    }
    if (engine::GameObject* wing = engine::Instantiate(wingTemplate.get(), wingHangPoint.get()))
        wing->transform()->SetAsFirstSibling();
}

void NPCController::SetPet() {
    const int n = engine::Random::Range(kPetDrawLow, kMaxPets + 1);
    petCount = 0;
    if (n <= 0) return;
    const GameManager* gm = GameManager::Instance();
    const int rows = gm ? static_cast<int>(gm->GetAllPetConfig().size()) : 0;
    if (rows == 0) {
        engine::Debug::LogWarning("宠物配置表为空（Config/PetConfig），NPC \"{0}\" 不带宠物", name());
        return;
    }
    for (int i = 0; i < n; ++i) petConfigIdx[static_cast<size_t>(i)] = engine::Random::Range(0, rows);
    petCount = n;
    // The pets themselves (pool kind 宠物 dressed by PetController::Init(row, false), trailing
    // petFollowPoint at PetFollowAngles(petCount)) join here with the follower pets.
}

std::span<const float> NPCController::PetFollowAngles(int count) {
    static constexpr float kOne[] = {0.0f};
    static constexpr float kTwo[] = {-40.0f, 40.0f};
    static constexpr float kThree[] = {-60.0f, 0.0f, 60.0f};
    switch (count) {
        case 1: return kOne;
        case 2: return kTwo;
        case 3: return kThree;
        default: return {};
    }
}

void NPCController::Init(int skinConfigIdx, Portal* portal) {
    configIdx = skinConfigIdx;
    initPortal = portal;
    engine::Transform* point = portal ? portal->portalPoint.get() : nullptr;
    if (!point || !_rb) {
        engine::Debug::LogError("NPC \"{0}\" 的出生传送门 {1} 没有 portalPoint，原地出发", name(), PortalName(portal));
        return;
    }
    _rb->SetPosition(point->position());
    _rb->SetRotation(point->rotation());
}

void NPCController::SetMovePath(std::span<const engine::Ref<MyPathPoint>> targets) {
    // Reclaim the visited front before appending, so the storage reserved at creation suffices.
    if (queueHead > 0 && targetPointQueue.size() + targets.size() > targetPointQueue.capacity()) {
        targetPointQueue.erase(targetPointQueue.begin(), targetPointQueue.begin() + static_cast<std::ptrdiff_t>(queueHead));
        queueHead = 0;
    }
    size_t room = targetPointQueue.capacity() - targetPointQueue.size();
    if (targets.size() > room)
        engine::Debug::LogWarning("NPC \"{0}\" 的路线超过 {1} 个点，多出的 {2} 个点被丢弃", name(), kQueueCapacity,
                                  targets.size() - room);
    for (const engine::Ref<MyPathPoint>& point : targets) {
        if (room-- == 0) break;
        targetPointQueue.push_back(point);
    }
}

std::span<const engine::Ref<MyPathPoint>> NPCController::Queue() const {
    return std::span(targetPointQueue).subspan(queueHead);
}

void NPCController::ClearQueue() {
    targetPointQueue.clear();
    queueHead = 0;
}

// --- death and revival --------------------------------------------------------------------

void NPCController::Die() {
    StopMove();
    DieAndScheduleRevival();
}

void NPCController::Die(const engine::Vector3& hitForce) {
    if (_rb) _rb->AddForce(hitForce, engine::ForceMode::Impulse);
    DieAndScheduleRevival();
}

void NPCController::DieAndScheduleRevival() {
    isDie = true;
    const engine::Vector3 at = _rb ? _rb->position() : transform()->position();
    engine::Debug::Log("{0} 倒下：皮肤 {1}，位置 ({2:.1f}, {3:.1f}, {4:.1f})，{5} 秒后在传送门 {6} 复活", name(), configIdx,
                       at.x, at.y, at.z, kReviveDelay, PortalName(initPortal.get()));
    StartCoroutine(ReviveLater());
}

engine::Routine NPCController::ReviveLater() {
    co_await engine::WaitForSeconds(kReviveDelay);
    Revive();
}

void NPCController::Revive() {
    Portal* portal = initPortal.get();
    engine::Transform* point = portal ? portal->portalPoint.get() : nullptr;
    if (point && _rb) {
        _rb->SetPosition(point->position());
        _rb->SetRotation(point->rotation());
    }
    ClearQueue();
    timer = 0;
    if (portal && portal->portalPath) SetMovePath(portal->portalPath->GetRandomPath());
    isDie = false;
    engine::Debug::Log("{0} 复活：皮肤 {1}，传送门 {2}", name(), configIdx, PortalName(portal));
}

}  // namespace game
