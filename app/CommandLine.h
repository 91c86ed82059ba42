#pragma once
// The game's command-line flags.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until quit
    std::optional<uint64_t> seed;
    std::string dataDir;
    int scene = 0;
    bool stats = false;
    bool help = false;
    bool autopilot = false;
    bool windowed = true;
    int width = 1280;
    int height = 720;
    std::string screenshot;
};

/// Parses argv; on a bad or unknown flag returns nothing and fills `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
/// The usage text printed by --help and after a bad flag.
const char* UsageText();

}  // namespace app
