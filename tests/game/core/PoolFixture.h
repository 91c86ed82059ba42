#pragma once
// A headless engine with game/core registered, and helpers that build pool templates and a pool in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "game/core/PoolAutoRecycle.h"
#include "game/core/PoolManger.h"
#include "game/core/RegisterGameCoreTypes.h"

class PoolFixture : public ::testing::Test {
public:
    /// A template named `name`; with `recycle` it carries a PoolAutoRecycle set up by the caller.
    static std::shared_ptr<engine::Prefab> MakePrefab(const std::string& name,
                                                      game::PoolAutoRecycle** recycle = nullptr) {
        auto prefab = std::make_shared<engine::Prefab>();
        engine::GameObject* root = prefab->stage().CreateGameObject(name, nullptr, false);
        root->transform()->SetLocalPosition({3, 4, 5});
        if (recycle) *recycle = root->AddComponent<game::PoolAutoRecycle>();
        prefab->SetRoot(root);
        return prefab;
    }

protected:
    PoolFixture() { game::RegisterGameCoreTypes(); }

    /// A pool object whose fields are set before its creation step runs, as a scene load does.
    game::PoolManger* MakePool(int num, std::vector<game::PoolObject> configs) {
        engine::GameObject* holder = engine::GameObject::Create("AllPool");
        holder->transform()->SetPosition({10, 0, 0});
        engine::GameObject* go = engine::GameObject::Create("PoolManger");
        go->SetActive(false);
        auto* pool = go->AddComponent<game::PoolManger>();
        pool->allPoolContainTra = holder->transform();
        pool->num = num;
        pool->poolsConfigList = std::move(configs);
        go->SetActive(true);
        return pool;
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
};
