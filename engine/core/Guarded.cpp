#include "Guarded.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>

#include "GameObject.h"
#include "TypeRegistry.h"

namespace engine {
namespace {

// The registered name where there is one (what scene files say), else the C++ name.
std::string TypeNameOf(const Component& component) {
    if (const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(component)))) return info->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(component).name());
}

}  // namespace

void LogHookThrow(const Component& component, const char* hook, const char* message) {
    const GameObject* go = component.gameObject();
    Debug::LogError("{0} of {1} on \"{2}\" threw: {3}", hook, TypeNameOf(component), go ? go->name() : "", message);
}

}  // namespace engine
