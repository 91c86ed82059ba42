#include "FSMBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

namespace game {

namespace {
std::string DemangledClassName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The log shows the bare class name: namespaces (and "(anonymous namespace)") are dropped.
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
}  // namespace

const std::string& FsmClassName(std::type_index type) {
    // Every switch logs two names; demangling once per class keeps the switch free of allocations.
    static std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, DemangledClassName(type)).first;
    return it->second;
}

}  // namespace game
