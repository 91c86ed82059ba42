#include "Component.h"

#include "Assert.h"
#include "Engine.h"
#include "GameObject.h"
#include "Scene.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const {
    Engine* engine = gameObject_ && gameObject_->scene() ? gameObject_->scene()->engine() : nullptr;
    ENGINE_ASSERT(engine != nullptr);
    return engine ? *engine : Engine::Current();
}

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
