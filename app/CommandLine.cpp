#include "CommandLine.h"

#include <charconv>
#include <chrono>

namespace app {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* UsageText() {
    return "usage: obstaclerun [flags]\n"
           "  --headless          run without a window, sound or GL, at a fixed 1/60 s per frame\n"
           "  --frames N          quit after N frames\n"
           "  --seed S            seed the random generator (replays, tests; default: from the clock)\n"
           "  --data-dir DIR      where the save (preferences store) lives\n"
           "  --scene INDEX       start with this scene of the build list (default 0)\n"
           "  --stats             print one line of run statistics at exit\n"
           "  --autopilot         let the character run the course by itself\n"
           "  --windowed | --fullscreen\n"
           "  --width W, --height H  window size (default 1280 x 720; full screen: the desktop's);\n"
           "                      headless: the virtual screen the UI is laid out for (default 1920 x 1080)\n"
           "  --screenshot FILE   write a PNG after the last frame (with --frames)\n"
           "  --script FILE       play the timed player steps in FILE (see scripts/examples/)\n"
           "  --realtime          window runs with --frames or --script follow the wall clock\n"
           "                      instead of a fixed 1/60 s per frame\n"
           "  --gles              draw on an OpenGL ES 3.0 context, as on a phone (settings.json: \"gles\": true)\n"
           "  --help              this text\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](auto& out, const char* what) {
            const std::string* v = value(what);
            if (!v) return false;
            if (!ParseNumber(*v, out)) {
                error = a + ": \"" + *v + "\" is not " + what;
                return false;
            }
            return true;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--autopilot")
            o.autopilot = true;
        else if (a == "--windowed")
            o.windowed = true;
        else if (a == "--fullscreen")
            o.windowed = false;
        else if (a == "--realtime")
            o.realtime = true;
        else if (a == "--gles")
            o.gles = true;
        else if (a == "--frames") {
            if (!number(o.frames, "a frame count")) return std::nullopt;
            if (o.frames < 0) {
                error = "--frames must not be negative";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!number(s, "a number")) return std::nullopt;
            o.seed = s;
        } else if (a == "--scene") {
            if (!number(o.scene, "a scene index")) return std::nullopt;
        } else if (a == "--width" || a == "--height") {
            int& size = a == "--width" ? o.width : o.height;
            if (!number(size, "a size in pixels")) return std::nullopt;
            if (size <= 0) {
                error = a + " must be at least 1 pixel";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            // An empty folder would quietly mean the real default save.
            if (v->empty()) {
                error = "--data-dir needs a folder (an empty one would be the default save)";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--script") {
            const std::string* v = value("a script file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else {
            error = "unknown flag " + a;
            return std::nullopt;
        }
    }
    return o;
}

uint64_t RunSeed(const Options& options) {
    if (options.seed) return *options.seed;
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int ScreenWidth(const Options& options) {
    if (options.width > 0) return options.width;
    return options.headless ? 1920 : 1280;
}

int ScreenHeight(const Options& options) {
    if (options.height > 0) return options.height;
    return options.headless ? 1080 : 720;
}

bool FixedStepWindow(const Options& options) {
    return !options.realtime && (options.frames >= 0 || !options.script.empty());
}

}  // namespace app
