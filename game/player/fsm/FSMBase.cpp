#include "FSMBase.h"

#include <cxxabi.h>

#include <cstdlib>

namespace game {

std::string FsmClassName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The log shows the bare class name: namespaces (and "(anonymous namespace)") are dropped.
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace game
