#include "GameSystems.h"

#include <fstream>
#include <iterator>

#include "RegisterGameStateTypes.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/Resources.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/controls/RegisterControlsTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonText.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/WebClient.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/course/RegisterCourseTypes.h"
#include "game/platform/RegisterPlatformTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/player/input/RegisterPlayerInputTypes.h"
#include "game/state/RegisterStateDataTypes.h"
#include "game/ui/RegisterUiTypes.h"
#include "game/world/RegisterWorldTypes.h"

namespace game {

GameSystems AddGameSystems(engine::Engine& engine, GameHost host) {
    // Devices, then UI events, then the named controls the game reads: this order every frame.
    auto& input = engine.Add<engine::InputSystem>();
    auto& ui = engine.Add<engine::UiSystem>();
    auto& controls = engine.Add<engine::VirtualControlsSystem>();
    auto& physics = engine.Add<engine::PhysicsWorld>();
    engine.Add<engine::AnimationSystem>();
    auto& audio = engine.Add<engine::AudioDevice>();
    if (host == GameHost::Window) audio.Open();
    if (host != GameHost::Offline) engine.Add<engine::WebClient>();
    return {input, ui, controls, physics, audio};
}

void RegisterGameTypes() {
    engine::RegisterAssetLoaders();
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterUiTypes();
    engine::RegisterControlsTypes();
    RegisterStateDataTypes();
    RegisterGameCoreTypes();
    RegisterGameStateTypes();
    RegisterPlayerTypes();
    RegisterPlayerInputTypes();
    RegisterCourseTypes();
    RegisterWorldTypes();
    RegisterUiTypes();
    RegisterPlatformTypes();
}

bool ReadBuildList(std::vector<std::string>& scenes) {
    const std::string path = engine::Resources::assetRoot() + "/Scenes/BuildList.json";
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Json doc;
    std::string why;
    if (!engine::ParseJsonText(text, doc, why) || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        engine::Debug::LogError("{0}: expected {\"scenes\": [\"Scenes/...\"]}", path);
        return false;
    }
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string()) {
            engine::Debug::LogError("{0}: scene entries are paths", path);
            return false;
        }
        scenes.push_back(s.get<std::string>());
    }
    return !scenes.empty();
}

}  // namespace game
