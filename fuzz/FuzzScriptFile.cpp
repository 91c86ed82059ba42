// A --script file is typed by hand: any text must parse into steps or one error naming its line.

#include <cstdint>
#include <string>
#include <string_view>

#include "ScriptFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto steps = app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!steps && error.rfind("script:", 0) != 0) __builtin_trap();  // a refusal always says where
    return 0;
}
