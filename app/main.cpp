// The game's entry point: flags, then the run.

#include <cstdio>
#include <string>
#include <vector>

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
    return app::RunGame(*options);
}
