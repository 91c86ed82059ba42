#include "IncubationRecords.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace game {

void IncubationRecords::Bind(RecordList* list, const GameConfig::EggConfig_SO* eggs,
                             const GameConfig::PetConfig_SO* pets) {
    list_ = list;
    eggs_ = eggs;
    pets_ = pets;
}

bool IncubationRecords::EggRowExists(int eggConfigIdx) const {
    return eggConfigIdx >= 0 && (!eggs_ || eggConfigIdx < static_cast<int>(eggs_->list.size()));
}

bool IncubationRecords::PetRowExists(int petConfigIdx) const {
    return petConfigIdx >= 0 && (!pets_ || petConfigIdx < static_cast<int>(pets_->list.size()));
}

bool IncubationRecords::StartTimeOf(const IncubationMachineEggData& record, engine::DateTime& out) {
    engine::DateTime parsed;
    if (!engine::DateTime::TryParse(record.startTime, parsed)) return false;
    out = parsed;
    return true;
}

float IncubationRecords::Progress(const engine::DateTime& start, const engine::DateTime& now, float needSeconds) {
    const double elapsed = (now - start).TotalSeconds();
    if (!(needSeconds > 0)) return elapsed >= 0 ? 1.0f : 0.0f;
    return static_cast<float>(elapsed / needSeconds);
}

const char* IncubationRecords::CheckLoaded(IncubationMachineEggData& record) const {
    const bool waitingPet = record.eggConfigIdx == -1;
    if (!waitingPet) {
        if (!EggRowExists(record.eggConfigIdx)) return "蛋的配置不存在";
        engine::DateTime start;
        if (!StartTimeOf(record, start)) return "开始时间无法解析";
    }
    if (record.petConfigIdx == IncubationMachineEggData::unknownPet) {
        // Texts from before the pet was kept: egg row i hatches pet row i; a pet already waiting
        // has lost its kind, and the first pet is what such a machine always showed.
        record.petConfigIdx = waitingPet ? 0 : record.eggConfigIdx;
        engine::Debug::LogWarning("孵化机 {0} 的记录没有宠物种类（旧存档）：按宠物 {1} 恢复", record.incubationMachineIdx,
                                  record.petConfigIdx);
    }
    if (!PetRowExists(record.petConfigIdx)) return "宠物的配置不存在";
    return nullptr;
}

int IncubationRecords::Restore() {
    if (!list_) return 0;
    int dropped = 0;
    bool changed = false;
    std::erase_if(*list_, [&](const std::shared_ptr<IncubationMachineEggData>& record) {
        if (!record) return true;
        const int petBefore = record->petConfigIdx;
        const char* why = CheckLoaded(*record);
        changed |= record->petConfigIdx != petBefore;
        if (!why) return false;
        engine::Debug::LogWarning("存档中孵化机 {0} 的记录（蛋 {1}，宠物 {2}，开始时间 \"{3}\"）无效：{4}，已移除",
                                  record->incubationMachineIdx, record->eggConfigIdx, record->petConfigIdx,
                                  record->startTime, why);
        ++dropped;
        return true;
    });
    if (changed || dropped > 0) SaveRequestedEvent.Invoke();
    return dropped;
}

IncubationMachineEggData* IncubationRecords::Find(int machineIdx) const {
    if (!list_) return nullptr;
    for (const std::shared_ptr<IncubationMachineEggData>& record : *list_)
        if (record && record->incubationMachineIdx == machineIdx) return record.get();
    return nullptr;
}

IncubationMachineEggData* IncubationRecords::Place(int machineIdx, int eggConfigIdx,
                                                   const engine::DateTime& startTime) {
    if (!list_) {
        engine::Debug::LogError("孵化机 {0} 放蛋失败：存档还没有读入", machineIdx);
        return nullptr;
    }
    if (Find(machineIdx)) {
        engine::Debug::LogError("孵化机 {0} 里已经有蛋或宠物，不能再放蛋", machineIdx);
        return nullptr;
    }
    if (!EggRowExists(eggConfigIdx)) {
        engine::Debug::LogError("孵化机 {0} 放蛋失败：蛋的配置 {1} 不存在", machineIdx, eggConfigIdx);
        return nullptr;
    }
    list_->push_back(std::make_shared<IncubationMachineEggData>(machineIdx, eggConfigIdx, startTime));
    SaveRequestedEvent.Invoke();
    return list_->back().get();
}

bool IncubationRecords::SetStartTime(int machineIdx, const engine::DateTime& startTime) {
    IncubationMachineEggData* record = Find(machineIdx);
    if (!record || record->eggConfigIdx < 0) return false;
    record->startTime = startTime.ToString("o");
    SaveRequestedEvent.Invoke();
    return true;
}

bool IncubationRecords::Hatch(int machineIdx) {
    IncubationMachineEggData* record = Find(machineIdx);
    if (!record || record->eggConfigIdx < 0) return false;
    if (record->petConfigIdx == IncubationMachineEggData::unknownPet) record->petConfigIdx = record->eggConfigIdx;
    record->eggConfigIdx = -1;
    SaveRequestedEvent.Invoke();
    return true;
}

bool IncubationRecords::Remove(int machineIdx) {
    if (!list_) return false;
    auto at = std::find_if(list_->begin(), list_->end(), [machineIdx](const auto& record) {
        return record && record->incubationMachineIdx == machineIdx;
    });
    if (at == list_->end()) return false;
    list_->erase(at);
    SaveRequestedEvent.Invoke();
    return true;
}

}  // namespace game
