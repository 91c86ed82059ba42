// Scene text from anywhere must never crash the loader, and a rejected file must leave nothing live.

#include <cstdint>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace {

struct Probe : engine::Behaviour {
    float speed = 0;
    std::vector<engine::Ref<engine::Transform>> targets;
    engine::AnimationCurve curve;
    engine::Color tint;
    static void Describe(engine::Fields<Probe>& f) {
        Behaviour::Describe(f);
        f.Field("speed", &Probe::speed).Field("targets", &Probe::targets).Field("curve", &Probe::curve);
        f.Field("tint", &Probe::tint);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        engine::RegisterAssetLoaders();
        engine::TypeRegistry::Get().RegisterComponent<Probe>("Probe");
        return true;
    }();
    (void)once;
    engine::Engine engine;
    std::string text(reinterpret_cast<const char*>(data), size);
    bool ok = engine::LoadSceneText(engine.activeScene(), text, "fuzz.json");
    engine.Frame(1.0f / 60);
    if (!ok && engine.activeScene().objectCount() != 0) __builtin_trap();
    return 0;
}
