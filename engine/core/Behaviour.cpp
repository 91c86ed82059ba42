#include "Behaviour.h"

#include "Debug.h"
#include "Engine.h"
#include "Guarded.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || !IsAwake()) return;
    Engine& engine = Engine::Current();
    if (value) {
        live_ = true;
        engine.OnComponentLive(*this);
        CallHook(*this, "OnEnable", [&] { OnEnable(); });
    } else {
        live_ = false;
        engine.OnComponentDead(*this);
        CallHook(*this, "OnDisable", [&] { OnDisable(); });
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("cannot start a routine on inactive object \"{0}\"", name());
        return {};
    }
    return Engine::Current().StartRoutine(std::move(routine), *this);
}

void Behaviour::StopCoroutine(Coroutine handle) {
    if (handle) Engine::Current().StopRoutine(handle.id);
}

void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutinesOf(id()); }

void Behaviour::Invoke(std::function<void()> action, float delay) {
    Engine::Current().AddInvoke(id(), std::move(action), delay);
}

void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(id()); }

}  // namespace engine
