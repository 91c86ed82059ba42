/*
 * Takes one egg from placing through hatching to the claimed pet. The save record found by
 * incubationMachineIdx decides the state, while the egg and pet objects are pooled figures that
 * show it. A new egg writes its record first, and its object follows once a start time is known; a
 * loaded save goes from IncubationMachineData straight to the object. Finishing swaps the egg for
 * a pet and marks the record as hatched, and claiming the pet or stopping the egg removes the
 * record. The trigger volume reads the same record to choose which panel to open.
 */
#include "IncubationMachine.h"

#include "Egg.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/PoolManger.h"
#include "game/core/TimeManager.h"
#include "game/player/MyCharacterController.h"
#include "game/player/PetController.h"
#include "game/service/GameManager.h"
#include "game/state/IncubationRecords.h"
#include "game/ui/EggModel.h"
#include "game/ui/PetModel.h"

namespace game {

namespace {
// Wait between the pet's appearance and its panel, passed to Invoke by RemoveEggToGeneratePet.
constexpr float kPetPanelDelay = 0.6f;
}  // namespace

void IncubationMachine::Describe(engine::Fields<IncubationMachine>& f) {
    Behaviour::Describe(f);
    // The scene supplies the two points and the machine's key. The current egg, the current pet
    // and nowWebTime are runtime state and are not described.
    f.Field("eggGeneratePoint", &IncubationMachine::eggGeneratePoint);
    f.Field("petGeneratePoint", &IncubationMachine::petGeneratePoint);
    f.Field("incubationMachineIdx", &IncubationMachine::incubationMachineIdx);
    f.Field("eggConfigIdx", &IncubationMachine::eggConfigIdx);
}

// --- lifecycle ----------------------------------------------------------------------------------

void IncubationMachine::OnEnable() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        engine::Debug::LogError("孵化机 {0}：场景中没有 GameManager，存档里的蛋不会恢复", incubationMachineIdx);
        return;
    }
    gm->InitGameDataEvent.Add(this, &IncubationMachine::IncubationMachineData);
    gm->RemovePetInIncubationMachineEvent.Add(this, &IncubationMachine::RemovePetInIncubationMachine);
}

void IncubationMachine::OnDisable() {
    // While the scene empties the service may already be gone; the events drop destroyed subscribers.
    if (engine::Engine::Current().isTearingDown()) return;
    if (GameManager* gm = GameManager::Instance()) {
        gm->InitGameDataEvent.Remove(this, &IncubationMachine::IncubationMachineData);
        gm->RemovePetInIncubationMachineEvent.Remove(this, &IncubationMachine::RemovePetInIncubationMachine);
    }
}

// Null both without a GameManager and while its records are not bound yet, so callers need one
// check for either case.
IncubationRecords* IncubationMachine::Records() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->incubationRecords.IsBound() ? &gm->incubationRecords : nullptr;
}

// Looks the record up afresh on each call instead of caching it. Null can mean no record or no
// bound records, which is why GenerateEgg tests Records() separately before it places an egg.
IncubationMachineEggData* IncubationMachine::Data() const {
    const IncubationRecords* records = Records();
    return records ? records->Find(incubationMachineIdx) : nullptr;
}

void IncubationMachine::IncubationMachineData() {
    // Raised again (a second start-up in one scene), the record is shown once, not twice.
    ClearObjects();
    const IncubationMachineEggData* record = Data();
    if (!record) {
        currentIncubationEgg = nullptr;
        return;
    }
    // An egg index of -1 marks a hatched record. Its pet row goes into eggConfigIdx because
    // GeneratePet and ShowPetPanel take the row from there.
    if (record->eggConfigIdx == -1) {
        eggConfigIdx = record->petConfigIdx;
        GeneratePet();
        return;
    }
    // The flag must be true here: the record already exists, so CanPlaceEgg would refuse this as a
    // new placing.
    GenerateEgg(record->eggConfigIdx, true);
}

void IncubationMachine::ClearObjects() {
    PoolManger* pool = PoolManger::Instance();
    if (Egg* egg = currentIncubationEgg.get(); egg && pool) pool->RecycleGameObject(PoolType::宠物蛋, egg->gameObject(), false);
    if (PetController* pet = currentIncubationPet.get(); pet && pool)
        pool->RecycleGameObject(PoolType::宠物, pet->gameObject(), false);
    // The references are dropped even when there was no pool to take the objects, so the restore
    // that follows starts with none.
    currentIncubationEgg = nullptr;
    currentIncubationPet = nullptr;
}

// --- state --------------------------------------------------------------------------------------

bool IncubationMachine::CanPlaceEgg() const { return !Data() && !currentIncubationEgg && !currentIncubationPet; }

// Also false between placing an egg and the arrival of its object, so stop and finish are refused
// while the network time is awaited.
bool IncubationMachine::HasIdleEgg() const {
    const Egg* egg = currentIncubationEgg.get();
    return egg && !egg->IsHatching();
}

// Goes by the record and not by the pet object, so a pet whose object could not be taken from the
// pool can still be claimed.
bool IncubationMachine::HasWaitingPet() const {
    const IncubationMachineEggData* record = Data();
    return record && record->eggConfigIdx == -1;
}

// --- placing ------------------------------------------------------------------------------------

bool IncubationMachine::GenerateEgg(int idx, bool isAlreadyExists) {
    if (isAlreadyExists) {
        const IncubationMachineEggData* record = Data();
        engine::DateTime start;
        // A restored egg keeps its saved start, so the time that passed while the game was closed
        // counts towards its progress.
        if (!record || !IncubationRecords::StartTimeOf(*record, start)) {
            engine::Debug::LogError("孵化机 {0}：存档里没有可恢复的蛋", incubationMachineIdx);
            return false;
        }
        eggConfigIdx = idx;
        InitEgg(start, idx);
        return true;
    }
    IncubationRecords* records = Records();
    if (!records || !CanPlaceEgg()) {
        engine::Debug::LogWarning("孵化机 {0} 正在使用中，不能再放蛋", incubationMachineIdx);
        return false;
    }
    eggConfigIdx = idx;
    // The record goes into the same save as the bag the egg left; the network time corrects its
    // start when it comes.
    if (!records->Place(incubationMachineIdx, idx, engine::DateTime::Now())) return false;
    // The answer may come after the machine is gone, so the callback holds a Ref and checks it
    // instead of using a bare this. The row is captured by value.
    auto arrived = [self = engine::Ref<IncubationMachine>(this), idx](engine::DateTime nowTime) {
        IncubationMachine* machine = self.get();
        if (!machine) return;
        machine->nowWebTime = nowTime;
        // The record and the egg object must share one start. If the device clock said 10:00 at
        // placing and the network answers 10:03, the record is moved to 10:03 and the egg starts
        // at 10:03 too.
        if (IncubationRecords* r = machine->Records()) r->SetStartTime(machine->incubationMachineIdx, nowTime);
        machine->InitEgg(nowTime, idx);
    };
    // With a TimeManager the method can return true before the egg object exists. Without one the
    // callback runs at once on the device clock.
    if (TimeManager* time = TimeManager::Instance())
        StartCoroutine(time->GetWebTime(std::move(arrived)));
    else
        arrived(engine::DateTime::Now());
    return true;
}

void IncubationMachine::InitEgg(engine::DateTime nowTime, int idx) {
    PoolManger* pool = PoolManger::Instance();
    engine::GameObject* obj = pool ? pool->GetPoolObject(PoolType::宠物蛋, false) : nullptr;
    if (!obj) {
        engine::Debug::LogError("孵化机 {0}：没有可用的蛋对象（对象池 宠物蛋）", incubationMachineIdx);
        return;
    }
    Egg* egg = obj->GetComponent<Egg>();
    if (!egg) {
        engine::Debug::LogError("蛋模板 {0} 没有 Egg 组件", obj->name());
        // The object has already left the pool, so it is handed back before giving up.
        pool->RecycleGameObject(PoolType::宠物蛋, obj, false);
        return;
    }
    engine::Transform* t = obj->transform();
    // Parented first, since the position and rotation set next are local to eggGeneratePoint.
    t->SetParent(eggGeneratePoint.get(), false);
    t->SetLocalPosition(engine::Vector3(0.0f));
    t->SetLocalRotation(engine::Quat::Identity());
    egg->StartIncubation(idx, nowTime);
    // Set last, so HasIdleEgg sees the egg only once its incubation has been started.
    currentIncubationEgg = egg;
}

float IncubationMachine::GetIncubationProgress(engine::DateTime nowTime) const {
    const Egg* egg = currentIncubationEgg.get();
    return egg ? egg->GetIncubationProgress(nowTime) : 0.0f;
}

// Reads eggConfigIdx, which names an egg row only until the hatch; after that, or after restoring
// a waiting pet, it holds a pet row.
std::shared_ptr<engine::Sprite> IncubationMachine::GetIncubationEggSprite() const {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LoadEggIcon(eggConfigIdx) : nullptr;
}

std::string IncubationMachine::GetIncubationEggName() const {
    const GameManager* gm = GameManager::Instance();
    const GameConfig::EggConfigInfoClass* row = gm ? gm->GetEggConfigInfoByIndex(eggConfigIdx) : nullptr;
    return row ? row->eggName : std::string();
}

// --- finishing and stopping ---------------------------------------------------------------------

bool IncubationMachine::FinishIncubationEvent() {
    // Without an egg object, or with the hatching already running, a finish would make a second pet.
    if (!HasIdleEgg()) return false;
    // The pet is not made here but in the callback, which the egg receives. The result is the
    // egg's own answer to the request.
    return currentIncubationEgg->FinishIncubation([self = engine::Ref<IncubationMachine>(this)] {
        if (IncubationMachine* machine = self.get()) machine->RemoveEggToGeneratePet();
    });
}

// Swaps the egg for its pet once the hatching is done. The pet row is read while the record still
// describes the egg, and the record is changed after both objects have been dealt with.
void IncubationMachine::RemoveEggToGeneratePet() {
    PoolManger* pool = PoolManger::Instance();
    engine::Transform* point = petGeneratePoint.get();
    if (pool && point)
        if (engine::GameObject* effect = pool->GetPoolObject(PoolType::孵化完成粒子, false))
            effect->transform()->SetPosition(point->position());
    // Without a record eggConfigIdx stays as it is, and the egg's row serves as the pet row.
    if (const IncubationMachineEggData* record = Data()) eggConfigIdx = record->petConfigIdx;
    GeneratePet();
    if (Egg* egg = currentIncubationEgg.get()) egg->StopIncubation();
    currentIncubationEgg = nullptr;
    if (IncubationRecords* records = Records()) records->Hatch(incubationMachineIdx);  // saves
    // The machine may be destroyed during the delay, hence the Ref; DelayShowPetPanel then checks
    // that the player is still here.
    Invoke([self = engine::Ref<IncubationMachine>(this)] {
        if (IncubationMachine* machine = self.get()) machine->DelayShowPetPanel();
    }, kPetPanelDelay);
}

// Takes the row from eggConfigIdx, so a caller must set that first, as the restore and the hatch
// both do.
void IncubationMachine::GeneratePet() {
    PoolManger* pool = PoolManger::Instance();
    engine::GameObject* obj = pool ? pool->GetPoolObject(PoolType::宠物, false) : nullptr;
    if (!obj) {
        engine::Debug::LogError("孵化机 {0}：没有可用的宠物对象（对象池 宠物）", incubationMachineIdx);
        return;
    }
    PetController* pet = obj->GetComponent<PetController>();
    if (!pet) {
        engine::Debug::LogError("宠物模板 {0} 没有 PetController 组件", obj->name());
        pool->RecycleGameObject(PoolType::宠物, obj, false);
        return;
    }
    // Unlike the egg, the pet is placed in world space and not parented to its point. Without a
    // point it keeps the pose it came with.
    if (engine::Transform* point = petGeneratePoint.get())
        obj->transform()->SetPositionAndRotation(point->position(), engine::Quat::LookRotation(point->forward()));
    pet->Init(eggConfigIdx, false);  // a machine's pet adds no bonus
    currentIncubationPet = pet;
}

void IncubationMachine::DelayShowPetPanel() {
    // The player may have walked out (or into another machine) during the delay.
    const GameManager* gm = GameManager::Instance();
    if (!gm || gm->currentLocatedIncubationMachine.get() != this) return;
    ShowPetPanel();
}

void IncubationMachine::ShowPetPanel() {
    // Remembers whose pet the panel shows. RemovePetInIncubationMachine compares against this, so
    // it must be set whenever the panel is opened for a machine.
    if (GameManager* gm = GameManager::Instance()) gm->petPanelIncubationMachine = this;
    engine::Debug::Log("孵化机 {0} 里的宠物 {1} 等待领取", incubationMachineIdx, eggConfigIdx);
    if (PetModel* pets = PetModel::Instance())
        pets->Show(eggConfigIdx, false, false);
    else
        engine::Debug::LogError("场景中没有 PetModel：孵化机 {0} 的宠物面板打不开", incubationMachineIdx);
}

bool IncubationMachine::StopIncubationEvent() {
    if (!HasIdleEgg()) return false;
    currentIncubationEgg->StopIncubation();
    currentIncubationEgg = nullptr;
    // With the record gone Data() is null, and together with the cleared egg this lets CanPlaceEgg
    // accept the next one.
    if (IncubationRecords* records = Records()) records->Remove(incubationMachineIdx);  // saves
    return true;
}

void IncubationMachine::RemovePetInIncubationMachine() {
    GameManager* gm = GameManager::Instance();
    // The event reaches each subscribed machine, so those that did not open the panel drop out
    // here. The record must also hold a hatched pet, which keeps an incubating egg from being
    // removed.
    if (!gm || gm->petPanelIncubationMachine.get() != this || !HasWaitingPet()) return;
    // Cleared at once, so a repeated event finds no machine to act on.
    gm->petPanelIncubationMachine = nullptr;
    if (PetController* pet = currentIncubationPet.get())
        if (PoolManger* pool = PoolManger::Instance()) pool->RecycleGameObject(PoolType::宠物, pet->gameObject(), false);
    currentIncubationPet = nullptr;
    if (IncubationRecords* records = Records()) records->Remove(incubationMachineIdx);  // saves
}

// --- trigger volume -----------------------------------------------------------------------------

bool IncubationMachine::IsPlayer(engine::Collider& other) {
    // The player's collider sits on a child of the object with the controller. A collider without
    // a parent is not the player.
    engine::Transform* parent = other.transform()->parent();
    return parent && parent->gameObject()->GetComponent<MyCharacterController>();
}

void IncubationMachine::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    GameManager* gm = GameManager::Instance();
    // Set before a panel opens, and read again by DelayShowPetPanel if an egg hatches while the
    // player stands here.
    if (gm) gm->currentLocatedIncubationMachine = this;
    const IncubationMachineEggData* record = Data();
    EggModel* model = EggModel::Instance();
    // A record with egg row 3 opens the incubation panel, one with -1 opens the pet panel, and no
    // record opens the start panel. The first case holds even before the egg object arrives, when
    // the progress reads 0.
    if (record && record->eggConfigIdx >= 0) {
        if (model) model->ShowInIncubationPanel();
    } else if (record) {
        ShowPetPanel();
    } else if (model) {
        model->ShowSartIncubationPanel();
    }
}

void IncubationMachine::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    GameManager* gm = GameManager::Instance();
    // When a neighbouring machine is entered before this one is left, the field already names the
    // neighbour and must not be cleared.
    if (gm && gm->currentLocatedIncubationMachine.get() == this) gm->currentLocatedIncubationMachine = nullptr;
    if (EggModel* model = EggModel::Instance()) model->HidePanel();
    if (PetModel* pets = PetModel::Instance()) pets->HidePanel();
}

}  // namespace game
