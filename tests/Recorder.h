#pragma once
// A behaviour that writes its lifecycle calls into a shared journal, for order checks.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    Journal* journal = nullptr;
    std::string label;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

    static void Describe(engine::Fields<Recorder>& f) {
        Behaviour::Describe(f);
        f.Field("label", &Recorder::label);
    }

private:
    void Log(const char* what) {
        if (journal)
            journal->push_back((label.empty() ? name() : label) + "." + what);
        else if (globalJournal)
            globalJournal->push_back((label.empty() ? name() : label) + "." + what);
    }

public:
    static inline Journal* globalJournal = nullptr;
};

}  // namespace testing_support
