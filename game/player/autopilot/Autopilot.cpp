#include "Autopilot.h"

#include "AutopilotDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
AutopilotDriver* LiveDriver() {
    AutopilotDriver* driver = engine::GameObject::FindObjectOfType<AutopilotDriver>(true);
    return driver && !driver->gameObject()->IsDestroyRequested() ? driver : nullptr;
}
}  // namespace

void SetAutopilotEnabled(bool enabled) {
    if (!engine::Engine::Exists()) {
        engine::Debug::LogError("自动驾驶需要先创建引擎");
        return;
    }
    AutopilotDriver* driver = LiveDriver();
    if (enabled && !driver) {
        engine::GameObject* go = engine::GameObject::Create("Autopilot");
        go->AddComponent<AutopilotDriver>();
        engine::Object::DontDestroyOnLoad(go);
    } else if (!enabled && driver) {
        engine::Object::Destroy(driver->gameObject());
    }
}

bool IsAutopilotEnabled() { return engine::Engine::Exists() && LiveDriver() != nullptr; }

}  // namespace game
