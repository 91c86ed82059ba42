// The header lines of a web answer come from whatever server the address names: any bytes, split
// at line ends, must leave a request whose header lookups work and whose headers stay bounded.
//
// Input: split at '\n', each piece (with its '\r' if any) is one raw header line.

#include <cstdint>
#include <string_view>

#include "engine/platform/WebRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // A request with no web client running is answered at once; its header list is still its own.
    auto request = engine::WebRequest::Get("https://127.0.0.1:9/");
    while (!input.empty()) {
        const size_t end = input.find('\n');
        request->AddHeaderLine(input.substr(0, end == std::string_view::npos ? input.size() : end + 1));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    size_t bytes = 0;
    for (const auto& [name, value] : request->ResponseHeaders()) bytes += name.size() + value.size();
    if (bytes > engine::WebRequest::kMaxHeaderBytes + 1024) __builtin_trap();
    (void)request->FindResponseHeader("DATE");
    (void)request->GetResponseHeader("date");
    return 0;
}
