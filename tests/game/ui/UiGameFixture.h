#pragma once
// A headless game-UI scene for tests: engine, input and UI systems, fixed text metrics, the
// registered UI and render types, and helpers for the game state, the click sound and prefabs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineSystems.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefab.h"
#include "engine/input/InputSystem.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AudioManager.h"
#include "game/state/GameData.h"
#include "game/service/GameManager.h"
#include "game/ui/RegisterUiTypes.h"

namespace gameui_test {

class UiGameTest : public ::testing::Test {
protected:
    UiGameTest() {
        engine::TextMetrics::SetOverride(&metrics);
        input.SetScreenSize({1920, 1080});
        engine::RegisterAssetLoaders();
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::RegisterUiTypes();
        game::RegisterUiTypes();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    ~UiGameTest() override {
        engine.Shutdown();
        engine::TextMetrics::SetOverride(nullptr);
    }

    void Step(int frames = 1) { engine.RunFrames(frames, 1.0f / 60.0f); }

    /// A finger tap (down one frame, up the next) at a screen pixel.
    void Tap(engine::Vector2 at) {
        input.InjectTouch(0, engine::TouchPhase::Began, at);
        Step();
        input.InjectTouch(0, engine::TouchPhase::Ended, at);
        Step();
    }

    static engine::Vector2 CentreOf(const engine::GameObject* go) {
        return go->GetComponent<engine::RectTransform>()->WorldRect().center();
    }

    /// The game-state service with a fresh record, on an inactive object: Instance() finds it by
    /// scene search, and it never runs its start-up (no files, no store, no network).
    game::GameManager* AddGameState() {
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        go->SetActive(false);
        gameManager = go->AddComponent<game::GameManager>();
        gameManager->gameData = std::make_shared<game::GameData>();
        return gameManager;
    }

    /// An AudioManager whose UI click plays on the returned source.
    engine::AudioSource* AddClickSound() {
        engine::GameObject* go = engine::GameObject::Create("AudioManager");
        auto* audio = go->AddComponent<game::AudioManager>();
        auto* source = engine::GameObject::Create("UIClick", go->transform())->AddComponent<engine::AudioSource>();
        std::vector<float> samples(4000, 0.25f);
        audio->audioConfigList = {
            {game::AudioType::UI点击, {engine::AudioClip::FromSamples(samples, 1, 8000, "click")}, source}};
        return source;
    }

    /// An instance of a shipped prefab ("Prefab/UI/HUD") at the scene root.
    engine::GameObject* LoadPrefab(const std::string& path) {
        std::shared_ptr<engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(path);
        EXPECT_NE(prefab, nullptr) << path << (log.lines.empty() ? "" : ": " + log.lines.back().text);
        return prefab ? engine::Instantiate(prefab.get()) : nullptr;
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    engine::InputSystem& input = systems.input;
    engine::UiSystem& ui = systems.ui;
    engine::FixedTextMetrics metrics;
    engine::EventSystem* events = nullptr;
    game::GameManager* gameManager = nullptr;
};

}  // namespace gameui_test
