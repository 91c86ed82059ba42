// The game's entry point: flags, then the run.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/AllocationCounter.h"
#include "CommandLine.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "error: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::UsageText());
        return 0;
    }
    // Only a measured run pays for counting its allocations; switched off the counter costs what
    // the system's operator new does (bench_alloc against bench_alloc_system).
    engine::AllocationCounter::SetCounting(options->stats);
    return app::RunGame(*options);
}
