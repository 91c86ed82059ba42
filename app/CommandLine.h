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
    /// 0 until given: the window opens at 1280 × 720 (full screen: the desktop's size), headless
    /// runs lay out the UI for a virtual 1920 × 1080 screen.
    int width = 0;
    int height = 0;
    std::string screenshot;
    /// A file of timed player steps (ScriptFile.h) played through the input system.
    std::string script;
    /// Window runs with --frames or --script step a fixed 1/60 s per frame unless this is set.
    bool realtime = false;
    /// An OpenGL ES 3.0 context, as on a phone (also the settings key "gles": true).
    bool gles = false;
};

/// The size the run lays its screen out for, after the defaults above.
int ScreenWidth(const Options& options);
int ScreenHeight(const Options& options);
/// True when window frames advance by a fixed 1/60 s instead of the wall clock.
bool FixedStepWindow(const Options& options);

/// The generator's seed for this run: --seed when given, else one from the clock, so that every
/// launch draws its own prizes and free skins.
uint64_t RunSeed(const Options& options);

/// Parses argv; on a bad or unknown flag returns nothing and fills `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
/// The usage text printed by --help and after a bad flag.
const char* UsageText();

}  // namespace app
