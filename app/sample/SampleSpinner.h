#pragma once
// The sample scene's only behaviour: turns its object and pulses its scale in a routine, so a
// headless run exercises Update, routines and transforms before the game scene exists.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace app {

class SampleSpinner : public engine::Behaviour {
public:
    float degreesPerSecond = 45;
    float pulseSeconds = 0.5f;

    void Start() override;
    void Update() override;
    static void Describe(engine::Fields<SampleSpinner>& f);

private:
    engine::Routine Pulse();
};

}  // namespace app
