#include "SampleSpinner.h"

#include "engine/core/Time.h"

namespace app {

void SampleSpinner::Describe(engine::Fields<SampleSpinner>& f) {
    Behaviour::Describe(f);
    f.Field("degreesPerSecond", &SampleSpinner::degreesPerSecond).Field("pulseSeconds", &SampleSpinner::pulseSeconds);
}

void SampleSpinner::Start() { StartCoroutine(Pulse()); }

void SampleSpinner::Update() { transform()->Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0}); }

engine::Routine SampleSpinner::Pulse() {
    bool big = false;
    while (true) {
        big = !big;
        transform()->SetLocalScale(engine::Vector3(big ? 1.2f : 1.0f));
        co_await engine::WaitForSeconds(pulseSeconds);
    }
}

}  // namespace app
