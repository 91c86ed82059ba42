// Drives the game's network-time request (TimeManager over the engine's WebClient) against a local
// HTTPS server that misbehaves in one way per case, frame by frame at 60 frames a second, and
// reports for each case: how often the callback came, which time it handed over, and the frame
// times against a clean run. Started by network_faults.py, which runs the server.
//
//   network_faults TRUSTED_PORT UNTRUSTED_PORT CA_FILE
//
// One line per case, then "faults=N passed=M". Exit code 0 when every case passed: the callback
// came exactly once, no date other than the server's true one or the device clock reached it, and
// the frame time p99 stayed within 1 ms of the clean run's.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/WebClient.h"
#include "game/core/TimeManager.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Asker : engine::Behaviour {
    std::vector<engine::DateTime> answers;
    void Ask() {
        StartCoroutine(game::TimeManager::Instance()->GetWebTime([this](engine::DateTime t) { answers.push_back(t); }));
    }
};

struct Case {
    const char* name;
    std::string url;
    bool trueDate;  // the answer carries the server's true date; otherwise the device clock must be used
};

struct Outcome {
    size_t callbacks = 0;
    bool honestTime = false;
    double p99Ms = 0;
    double waitSeconds = 0;
    std::string handed;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

Outcome RunCase(const Case& c, const std::string& caFile) {
    engine::Engine engine;
    engine.Add<engine::WebClient>().SetCaBundlePath(caFile);
    engine::GameObject::Create("TimeManager")->AddComponent<game::TimeManager>();
    Asker* asker = engine::GameObject::Create("Asker")->AddComponent<Asker>();
    game::TimeManager::SetRequestAddress(c.url);
    game::TimeManager::SetRequestTimeout(2.0);
    engine.Frame(1.0f / 60);
    const engine::DateTime deviceAtStart = engine::DateTime::Now();
    const auto started = Clock::now();
    asker->Ask();
    std::vector<double> frameMs;
    Outcome o;
    // Four seconds of frames: twice the time-out, so a late second callback would show too.
    for (int frame = 0; frame < 240; ++frame) {
        const auto begin = Clock::now();
        engine.Frame(1.0f / 60);
        const auto end = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        if (o.callbacks == 0 && !asker->answers.empty())
            o.waitSeconds = std::chrono::duration<double>(end - started).count();
        o.callbacks = asker->answers.size();
        std::this_thread::sleep_until(begin + std::chrono::microseconds(16667));
    }
    o.p99Ms = Percentile(frameMs, 0.99);
    if (o.callbacks > 0) {
        const engine::DateTime handed = asker->answers[0];
        o.handed = handed.ToString("yyyy-MM-dd HH:mm:ss");
        const double fromDevice = std::abs(static_cast<double>(handed.Ticks() - deviceAtStart.Ticks())) / 1e7;
        // The true date comes from this machine's own server, so it is within seconds of the device clock
        // too; what must never arrive is a date far from both.
        o.honestTime = c.trueDate ? fromDevice < 5 : fromDevice < 1;
    }
    game::TimeManager::ResetRequestSettings();
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: network_faults TRUSTED_PORT UNTRUSTED_PORT CA_FILE (see network_faults.py)\n");
        return 2;
    }
    engine::Debug::SetConsoleEnabled(false);
    const std::string trusted = "https://127.0.0.1:" + std::string(argv[1]);
    const std::string untrusted = "https://127.0.0.1:" + std::string(argv[2]);
    const std::string refused = "https://127.0.0.1:9";  // the discard port: nothing listens on loopback
    const std::vector<Case> cases = {
        {"clean", trusted + "/clean", true},
        {"refused", refused + "/", false},
        {"hang", trusted + "/hang", false},
        {"trickle", trusted + "/trickle", false},
        {"no Date", trusted + "/nodate", false},
        {"malformed Date", trusted + "/malformed", false},
        {"far future", trusted + "/future", false},
        {"far past", trusted + "/past", false},
        {"redirect loop", trusted + "/loop", false},
        {"endless headers", trusted + "/headers", false},
        {"bad certificate", untrusted + "/clean", false},
    };
    double cleanP99 = 0;
    int passed = 0;
    std::printf("%-16s %-9s %-20s %-8s %-10s %s\n", "fault", "callbacks", "time handed over", "wait s", "p99 ms",
                "outcome");
    for (const Case& c : cases) {
        const Outcome o = RunCase(c, argv[3]);
        if (std::string(c.name) == "clean") cleanP99 = o.p99Ms;
        const bool ok = o.callbacks == 1 && o.honestTime && o.p99Ms <= cleanP99 + 1.0;
        passed += ok;
        std::printf("%-16s %-9zu %-20s %-8.2f %-10.3f %s\n", c.name, o.callbacks, o.handed.c_str(), o.waitSeconds,
                    o.p99Ms, ok ? "pass" : "FAIL");
        std::fflush(stdout);
    }
    std::printf("faults=%zu passed=%d\n", cases.size() - 1, passed - 1);
    return passed == static_cast<int>(cases.size()) ? 0 : 1;
}
