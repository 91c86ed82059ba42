#include "FallingRockLevel.h"

#include "FallingRock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/PoolManger.h"

namespace game {

void FallingRockLevel::Start() {
    timer = generateCD;
    // Without points the level would draw from an empty range on every drop.
    if (generateRockPoints.empty()) engine::Debug::LogError("落石关卡 {0} 没有落石点，不会落石", name());
}

void FallingRockLevel::Update() {
    if (timer > generateCD) {
        DropRock();
        timer = 0;
        return;
    }
    timer += engine::Time::deltaTime();
}

void FallingRockLevel::DropRock() {
    const int count = static_cast<int>(generateRockPoints.size());
    if (count == 0) return;
    int i = engine::Random::Range(0, count);
    if (i == lastIdx) i = (i + 1) % count;
    lastIdx = i;
    PoolManger* pool = PoolManger::Instance();
    if (!pool) {
        engine::Debug::LogError("场景中没有对象池，落石关卡 {0} 无法落石", name());
        return;
    }
    engine::GameObject* rockObject = pool->GetPoolObject(PoolType::落石, false);
    if (!rockObject) return;  // the pool logged why
    FallingRock* rock = rockObject->GetComponent<FallingRock>();
    engine::Transform* point = generateRockPoints[static_cast<size_t>(i)].get();
    // A rock that cannot be placed would fall wherever the pool left it: give it straight back.
    if (!rock || !point) {
        if (!rock) engine::Debug::LogError("落石模板 {0} 没有 FallingRock 组件", rockObject->name());
        if (!point) engine::Debug::LogError("落石关卡 {0} 的第 {1} 个落石点不存在", name(), i);
        pool->RecycleGameObject(PoolType::落石, rockObject, false);
        return;
    }
    rock->SetPosAndRot(point);
}

}  // namespace game
