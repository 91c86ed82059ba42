#include "PoolManger.h"

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

namespace {
constexpr int kRefillCount = 5;

const char* KindName(PoolType poolType) {
    for (const auto& [type, name] : engine::EnumNames<PoolType>::Get())
        if (type == poolType) return name;
    return "?";
}
}  // namespace

void PoolManger::Describe(engine::Fields<PoolManger>& f) {
    Behaviour::Describe(f);
    f.Field("allPoolContainTra", &PoolManger::allPoolContainTra)
        .Field("num", &PoolManger::num)
        .Field("poolsConfigList", &PoolManger::poolsConfigList);
}

void PoolManger::Awake() {
    BaseSingleton<PoolManger>::Awake();
    poolContainTra.clear();
    poolDic.clear();
    for (const auto& [poolType, name] : engine::EnumNames<PoolType>::Get()) {
        engine::GameObject* container = engine::GameObject::Create(name, allPoolContainTra.get());
        poolContainTra[poolType] = container->transform();
        CreatePoolObject(poolType, StartCount(poolType));
    }
}

engine::GameObject* PoolManger::GetPoolObject(PoolType poolType, bool isUI) {
    auto it = poolDic.find(poolType);
    if (it == poolDic.end()) {
        engine::Debug::LogError("对象池不存在该物体");
        return nullptr;
    }
    Queue& queue = it->second;
    // A queued instance someone destroyed instead of giving back reads as null: skip it.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) CreatePoolObject(poolType, kRefillCount);
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) return nullptr;  // the refill could not make anything; already logged
    engine::GameObject* obj = queue.front().get();
    queue.pop_front();
    obj->transform()->SetParent(nullptr, !isUI);
    obj->SetActive(true);
    return obj;
}

void PoolManger::RecycleGameObject(PoolType poolType, engine::GameObject* obj, bool isUI) {
    auto it = poolDic.find(poolType);
    if (it == poolDic.end()) {
        engine::Debug::LogError("不存在该对象池");
        return;
    }
    if (!obj) {
        engine::Debug::LogWarning("回收对象池物体时物体为空，已忽略");
        return;
    }
    // A second give-back would queue the object twice and later hand it to two takers.
    if (IsQueued(it->second, obj)) {
        engine::Debug::LogWarning("物体 {0} 已在对象池中，忽略重复回收", obj->name());
        return;
    }
    it->second.emplace_back(obj);
    engine::Transform* t = obj->transform();
    t->SetParent(ContainerOf(poolType), !isUI);
    t->SetPosition(engine::Vec3::Zero());
    t->SetLocalScale(engine::Vec3::One());
    obj->SetActive(false);
}

int PoolManger::QueuedCount(PoolType poolType) const {
    auto it = poolDic.find(poolType);
    if (it == poolDic.end()) return -1;
    int count = 0;
    for (const auto& ref : it->second) count += ref ? 1 : 0;
    return count;
}

int PoolManger::StartCount(PoolType poolType) const {
    const PoolObject* config = FindConfig(poolType);
    return config && config->startNum > 0 ? config->startNum : num;
}

engine::Transform* PoolManger::ContainerOf(PoolType poolType) const {
    auto it = poolContainTra.find(poolType);
    return it == poolContainTra.end() ? nullptr : it->second.get();
}

void PoolManger::CreatePoolObject(PoolType poolType, int count) {
    const PoolObject* config = FindConfig(poolType);
    if (!config || !config->prefab) {
        engine::Debug::LogError("对象池生成物体出错 找不到对应预制体");
        // The fixed line does not say which kind: the next one does, so a missing template is found at once.
        engine::Debug::LogWarning("对象池 {0} 没有模板", KindName(poolType));
        return;
    }
    Queue& queue = poolDic[poolType];
    engine::Transform* container = ContainerOf(poolType);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* obj =
            engine::Instantiate(config->prefab.get(), engine::Vec3::Zero(), engine::Quat::Identity(), container);
        if (!obj) return;  // Instantiate logged why
        // The instance's physics bodies are built now, while it is active, not at its first use
        // during play; switched off, a body keeps what it built for its next activation.
        if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Current()) physics->Flush();
        obj->SetActive(false);
        queue.emplace_back(obj);
    }
}

const PoolObject* PoolManger::FindConfig(PoolType poolType) const {
    for (const PoolObject& entry : poolsConfigList)
        if (entry.poolType == poolType) return &entry;
    return nullptr;
}

bool PoolManger::IsQueued(const Queue& queue, const engine::GameObject* obj) {
    for (const auto& ref : queue)
        if (ref.get() == obj) return true;
    return false;
}

}  // namespace game
