// Sections: creation and binding · frame update and input · physics step · falls and walls ·
// death and placement · stamina and speed growth · appearance · game-state queries.

#include "MyCharacterController.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AudioManager.h"
#include "game/core/GameDefine.h"
#include "game/core/PoolManger.h"
#include "game/platform/TapAD.h"
#include "game/player/camera/MyThirdPersonCamera.h"
#include "game/player/input/InputManager.h"
#include "game/service/GameManager.h"
#include "game/state/FollowPetRules.h"
#include "game/ui/MainUIHUDModel.h"
#include "game/ui/StoreModel.h"
#include "game/ui/TipsModel.h"
#include "game/world/Chest.h"
#include "PetController.h"
#include "RigParts.h"
#include "states/PlayerState_Die.h"
#include "states/PlayerState_DoNothing.h"
#include "states/PlayerState_Idle.h"
#include "states/PlayerState_JumpDown.h"
#include "states/PlayerState_JumpUp.h"
#include "states/PlayerState_Run.h"
#include "states/PlayerState_Train.h"

namespace game {

namespace {

constexpr std::string_view kWingBoneName = "mixamorig:Spine2";
constexpr std::string_view kWingNameMark = "Wings";
// Sink speed below which a character off the ground counts as falling, m/s.
constexpr float kFallStartSpeed = -0.05f;
// Squared stick deflection that counts as steering; beyond it only the direction matters.
constexpr float kStickThresholdSqr = 0.05f;
constexpr float kFastFallerSpeed = 6.0f;

}  // namespace

void MyCharacterController::Describe(engine::Fields<MyCharacterController>& f) {
    Behaviour::Describe(f);
    f.Field("thirdPersonCamera", &MyCharacterController::thirdPersonCamera);
    f.Field("rotateSmoothSpeed", &MyCharacterController::rotateSmoothSpeed);
}

// --- creation and binding -----------------------------------------------------------------

void MyCharacterController::Awake() {
    rb = GetComponentInChildren<engine::Rigidbody>();
    animator = GetComponentInChildren<engine::Animator>();
    thisCameraTarget = transform()->Find("CameraTarget");
    groundCheckPoint = ChildrenOf("GroundCheckTarget");
    petFollowPoint = transform()->Find("PetFollowTarget");
    FindWingHangPoint();
    fallWallCheckPoint = ChildrenOf("FallWallCheckTarget");
    if (!rb) engine::Debug::LogError("角色 \"{0}\" 没有 Rigidbody：在角色根物体上添加一个", name());
    if (!thisCameraTarget) engine::Debug::LogWarning("角色 \"{0}\" 缺少子物体 CameraTarget，相机无法跟随", name());
    if (groundCheckPoint.empty())
        engine::Debug::LogWarning("角色 \"{0}\" 的 GroundCheckTarget 没有检测点：角色永远不会着地", name());
}

std::vector<engine::Ref<engine::Transform>> MyCharacterController::ChildrenOf(const char* childName) const {
    return RigChildrenOf(transform(), childName);
}

void MyCharacterController::FindWingHangPoint() { wingHangPoint = FindLiveBone(transform(), kWingBoneName); }

void MyCharacterController::OnEnable() {
    if (GameManager* gm = GameManager::Instance())
        gm->InitGameDataEvent.Add(this, &MyCharacterController::InitCharacterData);
    else
        engine::Debug::LogWarning("场景中没有 GameManager：角色 \"{0}\" 读不到存档数据，不能移动", name());
    if (InputManager* input = InputManager::Instance()) {
        input->clickSkinConfigIdxEvent.Add(this, &MyCharacterController::ClickSkinConfigIdxEvent);
        input->clickWingConfigIdxEvent.Add(this, &MyCharacterController::ClickWingConfigIdxEvent);
        input->clickChestEvent.Add(this, &MyCharacterController::ClickChestEvent);
    }
}

void MyCharacterController::OnDisable() {
    // While the scene empties, the service may already be gone and searching for it would walk a
    // half-destroyed scene; the event drops destroyed subscribers by itself.
    if (engine().isTearingDown()) return;
    if (GameManager* gm = GameManager::Instance())
        gm->InitGameDataEvent.Remove(this, &MyCharacterController::InitCharacterData);
    if (InputManager* input = InputManager::Instance()) {
        input->clickSkinConfigIdxEvent.Remove(this, &MyCharacterController::ClickSkinConfigIdxEvent);
        input->clickWingConfigIdxEvent.Remove(this, &MyCharacterController::ClickWingConfigIdxEvent);
        input->clickChestEvent.Remove(this, &MyCharacterController::ClickChestEvent);
    }
}

void MyCharacterController::InitCharacterData() {
    GameManager* gm = GameManager::Instance();
    CharacterData* record = gm ? gm->GetCharacterData() : nullptr;
    if (!record) return;  // GetCharacterData has logged why
    // Shares ownership of the live record, so the reference stays valid as long as this binding.
    data = std::shared_ptr<CharacterData>(gm->gameData, record);
    ResetCurrentEnergy();
    selectedSkinIdx = data->currentSkinIdx;
    SetSkin(data->currentSkinIdx);
    followLogicPetList.clear();
    if (BagData* bag = gm->GetBagData()) {
        const auto rowExists = [gm](int idx) { return gm->GetPetConfigInfoByIndex(idx) != nullptr; };
        if (FollowPetRules::CollectFromBag(*bag, MaxFollowNum(), rowExists, followLogicPetList))
            gm->SaveGameDataEvent.Invoke();  // the cleared flags
    }
    UpdatePetToFollow();
    UpdateMoveSpeed();
}

void MyCharacterController::InitFSM() {
    mainFSM = std::make_unique<PlayerFSM>();
    armFSM = std::make_unique<PlayerFSM>();
    mainFSM->AddState(std::make_unique<PlayerState_Idle>(*this, "Idle"));
    mainFSM->AddState(std::make_unique<PlayerState_Run>(*this, "Run"));
    mainFSM->AddState(std::make_unique<PlayerState_JumpUp>(*this, "JumpUp"));
    mainFSM->AddState(std::make_unique<PlayerState_JumpDown>(*this, "JumpDown"));
    mainFSM->AddState(std::make_unique<PlayerState_Die>(*this, "Die"));
    mainFSM->AddState(std::make_unique<PlayerState_SpeedTrain>(*this, "Run"));
    mainFSM->AddState(std::make_unique<PlayerState_EnergyTrain>(*this, "Run"));
    armFSM->AddState(std::make_unique<PlayerState_DoNothing>(*this, "DoNothing"));
}

void MyCharacterController::Start() {
    InitFSM();
    mainFSM->SwitchState<PlayerState_Idle>();
    armFSM->SwitchState<PlayerState_DoNothing>();
    if (MyThirdPersonCamera* camera = thirdPersonCamera.get())
        camera->Init(thisCameraTarget.get());
    else
        engine::Debug::LogWarning("角色 \"{0}\" 没有设置 thirdPersonCamera：移动方向按世界前方计算", name());
}

// --- frame update and input ---------------------------------------------------------------

void MyCharacterController::Update() {
    if (mainFSM) mainFSM->OnUpdate();
    if (armFSM) armFSM->OnUpdate();
    if (!isDie) HandleInput();
}

void MyCharacterController::HandleInput() {
    InputManager* input = InputManager::Instance();
    const engine::Vector2 v = input ? input->GetMovementDisInput() : engine::Vector2(0.0f);
    if (v.x * v.x + v.y * v.y > kStickThresholdSqr && currentEnergy > 0) {
        const float yaw = thirdPersonCamera ? thirdPersonCamera->yaw() : 0.0f;
        moveDir = engine::Quat::AngleAxis(yaw, engine::Vec3::Up()) * engine::Normalize(engine::Vector3(v.x, 0, v.y));
        isRun = true;
    } else {
        moveDir = engine::Vec3::Zero();
        isRun = false;
    }
    // Nothing here clears isJump: a request waits for a physics step that can perform it.
    if (input && input->IsClickJump() && isGround && currentEnergy > 0) isJump = true;
}

// --- physics step -------------------------------------------------------------------------

void MyCharacterController::FixedUpdate() {
    if (isDie || !rb) return;
    GroundCheck();
    if (IsTraining()) {
        // The step neither turns nor drives the body; on its frictionless collider only holding the
        // horizontal speed at zero keeps it on the machine instead of sliding on.
        StopMove();
    } else {
        DoRotate();
        DoMove();
    }
    DoJump();
}

bool MyCharacterController::IsTraining() const {
    const StateBase* current = mainFSM ? mainFSM->CurrentState() : nullptr;
    return dynamic_cast<const PlayerState_Train*>(current) != nullptr;
}

void MyCharacterController::GroundCheck() {
    const GameDefine* define = GameDefine::Instance();
    if (define) {
        for (const engine::Ref<engine::Transform>& point : groundCheckPoint) {
            if (!point) continue;
            if (!engine::Physics::Raycast(point->position(), engine::Vec3::Down(), define->groundRayLength,
                                          define->groundLayer, engine::QueryTriggerInteraction::Ignore))
                continue;
            // While still rising the ground under the feet does not end the jump.
            if (rb->velocity().y <= 0) {
                jumpUping = false;
                jumpDowning = false;
            }
            isGround = true;
            return;
        }
    }
    isGround = false;
}

void MyCharacterController::DoRotate() {
    if (!isRun) return;
    const engine::Quaternion target = engine::Quat::LookRotation(moveDir, engine::Vec3::Up());
    rb->MoveRotation(engine::Quat::Slerp(rb->rotation(), target, engine::Time::fixedDeltaTime() * rotateSmoothSpeed));
}

void MyCharacterController::DoMove() {
    // The tuning factor scales the walk only: scaling the whole velocity every step compounded
    // gravity's and a carrier's part (a jump at 3 left the world, a rider at 0.5 slid off its boat).
    const float s = ((data ? data->characterMoveSpeed : 0.0f) + SpeedBuff()) * FixedSpeed();
    engine::Vector3 v(moveDir.x * s + outSideSpeed.x, rb->velocity().y, moveDir.z * s + outSideSpeed.z);
    if (isDisableFowrdInput) {
        engine::Vector3 facing = rb->rotation() * engine::Vec3::Forward();
        facing.y = 0;
        const engine::Vector3 f = engine::Normalize(facing);
        if (f != engine::Vec3::Zero()) v -= engine::Project(v, f);
    }
    rb->SetVelocity(v);
}

void MyCharacterController::DoJump() {
    if (!isJump || jumpUping || jumpDowning || !isGround || !data) return;
    isJump = false;
    jumpUping = true;
    PlayAudio(AudioType::跳跃);
    engine::Vector3 v = rb->velocity();
    v.y = data->characterJumpForce + JumpBuff();
    rb->SetVelocity(v);
}

// --- falls and walls ----------------------------------------------------------------------

bool MyCharacterController::IsJumpDownState() {
    if (isGround || !rb || rb->velocity().y >= kFallStartSpeed) return false;
    JumpDown();
    return true;
}

void MyCharacterController::JumpDown() {
    jumpUping = false;
    jumpDowning = true;
    jumpDownFixForce = data && data->characterMoveSpeed >= kFastFallerSpeed ? 2.0f : 1.0f;
    engine::Vector3 v = rb->velocity();
    v.y = -jumpDownFixForce;
    rb->SetVelocity(v);
}

void MyCharacterController::FallToWallRayCheck() {
    const GameDefine* define = GameDefine::Instance();
    if (define) {
        const engine::Vector3 forward = transform()->forward();
        for (const engine::Ref<engine::Transform>& point : fallWallCheckPoint) {
            if (point && engine::Physics::Raycast(point->position(), forward, define->fallWallRayLen,
                                                  define->groundLayer, engine::QueryTriggerInteraction::Ignore)) {
                isDisableFowrdInput = true;
                return;
            }
        }
    }
    isDisableFowrdInput = false;
}

void MyCharacterController::ResetDisableFowrdInput() { isDisableFowrdInput = false; }

// --- death and placement ------------------------------------------------------------------

void MyCharacterController::Die() {
    // The training states never look at death: left in one, the character would never die.
    LeaveTraining();
    StopMove();
    isDie = true;
    PlayAudio(AudioType::死亡);
    if (GameManager* gm = GameManager::Instance()) gm->VibrateShort();
    if (TapAD* ads = TapAD::Instance()) ads->ShowInterstitialAd();
}

void MyCharacterController::Die(const engine::Vector3& hitForce) {
    LeaveTraining();
    if (rb) rb->AddForce(hitForce, engine::ForceMode::Impulse);
    isDie = true;
    PlayAudio(AudioType::死亡);
    if (GameManager* gm = GameManager::Instance()) gm->VibrateShort();
    if (TapAD* ads = TapAD::Instance()) ads->ShowInterstitialAd();
}

void MyCharacterController::StopMove() {
    if (!rb) return;
    rb->SetVelocity({0.0f, rb->velocity().y, 0.0f});
}

void MyCharacterController::MoveToSpawnPoint(engine::Transform* tarPoint) {
    if (!tarPoint || !rb) return;
    // Carried off the machine (a portal, a revival, another world), training would hold the
    // character still and keep growing its speed wherever it arrived.
    LeaveTraining();
    rb->SetRotation(tarPoint->rotation());
    rb->SetPosition(tarPoint->position());
}

void MyCharacterController::Revive() { isDie = false; }

void MyCharacterController::EnterSpeedTrain() {
    if (mainFSM) mainFSM->SwitchState<PlayerState_SpeedTrain>();
}

void MyCharacterController::EnterEnergyTrain() {
    if (mainFSM) mainFSM->SwitchState<PlayerState_EnergyTrain>();
}

void MyCharacterController::LeaveTraining() {
    if (IsTraining()) mainFSM->SwitchState<PlayerState_Idle>();
}

void MyCharacterController::PlayAudio(AudioType audioType) const {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(audioType);
}

// --- stamina and speed growth -------------------------------------------------------------

void MyCharacterController::ResetCurrentEnergy() {
    if (!data) return;
    currentEnergy = data->maxEnergy;
    if (MainUIHUDModel* hud = MainUIHUDModel::Instance()) {
        hud->UpdateCharacterEnergy(currentEnergy);
        hud->UpdateMaxEnergy(currentEnergy);
    }
}

void MyCharacterController::CostCurrentEnergy() {
    currentEnergy = std::max(currentEnergy - engine::Time::deltaTime() * EnergyCostSpeed(), 0.0f);
    if (currentEnergy <= 0) {
        if (InputManager* input = InputManager::Instance()) input->ResetJoystick();
        if (TipsModel* tips = TipsModel::Instance()) tips->ShowSuccessPanel("体力不足");
        if (GameManager* gm = GameManager::Instance()) gm->VibrateShort();
    }
    if (MainUIHUDModel* hud = MainUIHUDModel::Instance()) hud->UpdateCharacterEnergy(currentEnergy);
}

void MyCharacterController::RecoveryEnergy() {
    if (!data) return;
    const GameDefine* define = GameDefine::Instance();
    const float rate = define ? define->energyRecoverySpeed : 0.0f;
    currentEnergy = std::min(data->maxEnergy, currentEnergy + engine::Time::deltaTime() * rate);
    if (MainUIHUDModel* hud = MainUIHUDModel::Instance()) hud->UpdateCharacterEnergy(currentEnergy);
}

void MyCharacterController::UpdateMoveSpeed() {
    const GameDefine* define = GameDefine::Instance();
    if (!data || !define) return;
    const float r = SpeedAddRatio();
    const float dt = engine::Time::deltaTime();
    data->characterSpeedUINum += r * dt;
    if (MainUIHUDModel* hud = MainUIHUDModel::Instance()) hud->UpdateCharacterSpeedTxt(data->characterSpeedUINum);
    // The speed before this step decides the rate, so the step that crosses the threshold is still fast.
    const float k = data->characterMoveSpeed > define->speedAddThreshold ? define->moveSpeedDataAddRatio_Slow
                                                                         : define->moveSpeedDataAddRatio_Fast;
    data->characterMoveSpeed = std::min(define->maxMoveSpeed, data->characterMoveSpeed + r * dt * k);
}

void MyCharacterController::UpdateMaxEnergy() {
    const GameDefine* define = GameDefine::Instance();
    if (!data || !define) return;
    data->maxEnergy += engine::Time::deltaTime() * define->maxEnergyAddSpeed;
    if (MainUIHUDModel* hud = MainUIHUDModel::Instance()) hud->UpdateMaxEnergy(data->maxEnergy);
}

float MyCharacterController::GetMoveSpeedToAnimationSpeed() const {
    const GameDefine* define = GameDefine::Instance();
    if (!data || !define) return 0.0f;
    return (data->characterMoveSpeed + SpeedBuff()) * define->moveAnimSpeedRatio * FixedSpeed();
}

// --- appearance ---------------------------------------------------------------------------

void MyCharacterController::SetSkin(int skinIdx) {
    if (InputManager* input = InputManager::Instance()) input->ResetJoystick();
    GameManager* gm = GameManager::Instance();
    const GameDefine* define = GameDefine::Instance();
    if (!gm || !define) return;  // reported at creation (GameManager) and by GameManager (GameDefine)
    const GameConfig::CharacterConfigInfoClass* row = gm->GetCharacterConfigInfoByIndex(skinIdx);
    if (!row) {
        engine::Debug::LogError("皮肤 {0} 不在角色配置表中（Config/CharacterConfig），保留当前外观", skinIdx);
        return;
    }
    const std::string path = define->skinPrefabPath + row->prefabName;
    const std::shared_ptr<engine::Prefab> skinTemplate = gm->LoadGameObjectFromResource(path);
    if (!skinTemplate) return;  // the cache has logged the missing template; the current model stays
    if (rb) rb->SetUseGravity(false);
    if (transform()->childCount() > 0) engine::Object::Destroy(transform()->GetChild(0)->gameObject());
    // First among the children, so the in-order searches below find the new model before the old
    // one, which stays until the end of the frame.
    if (engine::GameObject* model = engine::Instantiate(skinTemplate.get(), transform()))
        model->transform()->SetAsFirstSibling();
    if (data) data->currentSkinIdx = skinIdx;
    animator = GetComponentInChildren<engine::Animator>();
    FindWingHangPoint();
    if (rb) rb->SetUseGravity(true);
    SetWing(data ? data->currentWingIdx : -1);
}

void MyCharacterController::SetWing(int wingIdx) {
    GameManager* gm = GameManager::Instance();
    if (engine::Transform* bone = wingHangPoint.get())
        for (int i = bone->childCount() - 1; i >= 0; --i)
            if (bone->GetChild(i)->gameObject()->name().find(kWingNameMark) != std::string::npos)
                engine::Object::Destroy(bone->GetChild(i)->gameObject());
    if (gm) {
        gm->ResetWingBuff();
    }
    if (data) data->currentWingIdx = wingIdx;
    if (wingIdx != -1 && gm) {
        const GameConfig::WingConfigInfoClass* row = gm->GetWingConfigInfoByIndex(wingIdx);
        const GameDefine* define = GameDefine::Instance();
        if (!row) {
            engine::Debug::LogError("翅膀 {0} 不在翅膀配置表中（Config/WingConfig），不挂翅膀", wingIdx);
        } else {
            const std::shared_ptr<engine::Prefab> wingTemplate =
                define ? gm->LoadGameObjectFromResource(define->wingPrefabPath + row->prefabName) : nullptr;
            if (wingTemplate && wingHangPoint) {
                if (engine::GameObject* wing = engine::Instantiate(wingTemplate.get(), wingHangPoint.get()))
                    wing->transform()->SetAsFirstSibling();
            } else if (!wingHangPoint) {
                engine::Debug::LogWarning("皮肤模型里没有骨骼 {0}，翅膀无处可挂（加成照常生效）", kWingBoneName);
            }
            gm->AddWingSpeedBuff(row->speedBuff);
            gm->AddWingJumpBuff(row->jumpBuff);
        }
    }
    if (gm) gm->SaveGameDataEvent.Invoke();
}

int MyCharacterController::GetCurrentEquipWing() const { return data ? data->currentWingIdx : -1; }

// --- world taps ---------------------------------------------------------------------------

void MyCharacterController::ClickSkinConfigIdxEvent(int skinIdx, bool skinIsLock) {
    selectedSkinIdx = skinIdx;
    if (skinIdx == -1) return;
    if (!skinIsLock) {
        SetSkin(skinIdx);
        return;
    }
    TapAD* ads = TapAD::Instance();
    if (!ads) {
        engine::Debug::LogWarning("没有广告服务，皮肤 {0} 保持锁定", skinIdx);
        return;
    }
    // The video can outlive this character (a scene change while it plays): the reward then finds
    // no one to dress and does nothing.
    const engine::Ref<MyCharacterController> self(this);
    ads->ShowRewardAd([self] {
        if (MyCharacterController* character = self.get()) character->AdToUnlockSkin();
    });
}

void MyCharacterController::AdToUnlockSkin() {
    if (GameManager* gm = GameManager::Instance()) gm->UnLockFreeSkin(selectedSkinIdx);
    SetSkin(selectedSkinIdx);
}

void MyCharacterController::ClickWingConfigIdxEvent(int wingIdx) {
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->IsHaveWing(wingIdx)) {
        SetWing(wingIdx);
        return;
    }
    if (wingIdx == -1) return;
    StoreModel* store = StoreModel::Instance();
    if (!store) {
        engine::Debug::LogError("场景中没有 StoreModel，翅膀 {0} 无法打开商店购买", wingIdx);
        return;
    }
    store->ShowWingPanel();
}

// --- follower pets -------------------------------------------------------------------------

int MyCharacterController::MaxFollowNum() const { return data ? data->followPetmaxNum : 0; }

bool MyCharacterController::AddFollowPet(const std::shared_ptr<BagItem>& petItem) {
    const GameManager* gm = GameManager::Instance();
    const auto rowExists = [gm](int idx) { return gm && gm->GetPetConfigInfoByIndex(idx) != nullptr; };
    if (FollowPetRules::Add(followLogicPetList, petItem, MaxFollowNum(), rowExists) != FollowChange::Done) return false;
    UpdatePetToFollow();
    return true;
}

bool MyCharacterController::RemoveFollowPet(const std::shared_ptr<BagItem>& petItem) {
    if (FollowPetRules::Remove(followLogicPetList, petItem) != FollowChange::Done) return false;
    UpdatePetToFollow();
    return true;
}

void MyCharacterController::UpgrateMaxFollowNum() {
    const GameDefine* define = GameDefine::Instance();
    if (data && define) data->followPetmaxNum = define->maxFollowNum;
}

void MyCharacterController::UpdatePetToFollow() {
    PoolManger* pool = PoolManger::Instance();
    for (auto it = followPetControllerList.rbegin(); it != followPetControllerList.rend(); ++it)
        if (PetController* pet = it->get(); pet && pool) pool->RecycleGameObject(PoolType::宠物, pet->gameObject(), false);
    followPetControllerList.clear();
    GameManager* gm = GameManager::Instance();
    if (gm) gm->ResetPetBuff();
    if (!pool || followLogicPetList.empty()) return;
    for (const std::shared_ptr<BagItem>& entry : followLogicPetList) {
        engine::GameObject* obj = pool->GetPoolObject(PoolType::宠物, false);
        PetController* pet = obj ? obj->GetComponent<PetController>() : nullptr;
        if (!pet) {
            engine::Debug::LogError("没有可用的跟随宠物对象（对象池 宠物，组件 PetController）");
            if (obj) pool->RecycleGameObject(PoolType::宠物, obj, false);
            continue;
        }
        followPetControllerList.emplace_back(pet);
        pet->Init(entry->configIdx, true);
    }
    const std::span<const float> offsets = FollowPetRules::FormationOffsets(followPetControllerList.size());
    engine::Transform* target = petFollowPoint.get();
    for (size_t i = 0; i < offsets.size(); ++i) {
        PetController* pet = followPetControllerList[i].get();
        if (target) pet->transform()->SetPositionAndRotation(target->position(), target->rotation());
        pet->SetFollowTargetPos(target, offsets[i]);
    }
}

void MyCharacterController::ClickChestEvent(Chest* chest) {
    if (!chest) return;
    chest->OpenChest();
}

// --- game-state queries -------------------------------------------------------------------

float MyCharacterController::SpeedBuff() const {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetSpeedBuff() : 0.0f;
}

float MyCharacterController::JumpBuff() const {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetJumpBuff() : 0.0f;
}

float MyCharacterController::EnergyCostSpeed() const {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetEnergyCostSpeed() : 0.0f;
}

float MyCharacterController::SpeedAddRatio() const {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetSpeedAddRatio() : 0.0f;
}

float MyCharacterController::FixedSpeed() const {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->fixedSpeed : 1.0f;
}

}  // namespace game
