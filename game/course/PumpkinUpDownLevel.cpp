#include "PumpkinUpDownLevel.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void PumpkinUpDownLevel::Describe(engine::Fields<PumpkinUpDownLevel>& f) {
    Behaviour::Describe(f);
    f.Field("pumpkins", &PumpkinUpDownLevel::pumpkins);
    f.Field("upCurve", &PumpkinUpDownLevel::upCurve);
    f.Field("downCurve", &PumpkinUpDownLevel::downCurve);
    f.Field("cd", &PumpkinUpDownLevel::cd);
    f.Field("strength", &PumpkinUpDownLevel::strength);
    f.Field("waitTime", &PumpkinUpDownLevel::waitTime);
    f.Field("spaceTime", &PumpkinUpDownLevel::spaceTime);
}

void PumpkinUpDownLevel::Awake() { EnsureHandles(); }

void PumpkinUpDownLevel::EnsureHandles() {
    // One handle per pumpkin, also when the list was filled after creation (built by code).
    if (moves_.size() == pumpkins.size()) return;
    moves_.resize(pumpkins.size());
    moving_.resize(pumpkins.size(), false);
}

void PumpkinUpDownLevel::Update() {
    if (wave_) return;
    EnsureHandles();
    wave_ = StartCoroutine(Wave());
}

void PumpkinUpDownLevel::OnDisable() {
    if (wave_) StopCoroutine(wave_);
    wave_ = {};
    for (size_t i = 0; i < moves_.size(); ++i) {
        if (moves_[i]) StopCoroutine(moves_[i]);
        moves_[i] = {};
        moving_[i] = false;
    }
}

engine::Routine PumpkinUpDownLevel::Wave() {
    co_await Pass(&upCurve);
    co_await engine::WaitForSeconds(waitTime);
    co_await Pass(&downCurve);
    co_await engine::WaitForSeconds(waitTime);
    wave_ = {};
}

engine::Routine PumpkinUpDownLevel::Pass(const engine::AnimationCurve* curve) {
    for (size_t i = 0; i < pumpkins.size(); ++i) {
        if (moving_[i]) continue;  // still on its previous move: this pass leaves it alone
        moving_[i] = true;
        moves_[i] = StartCoroutine(Move(i, curve));
        co_await engine::WaitForSeconds(spaceTime);
    }
}

engine::Routine PumpkinUpDownLevel::Move(size_t i, const engine::AnimationCurve* curve) {
    float t = 0;
    while (t < cd) {
        if (engine::Rigidbody* body = pumpkins[i].get()) {
            const engine::Vector3 p = body->position();
            const engine::Vector3 target{p.x, curve->Evaluate(t / cd) * strength, p.z};
            // A kinematic pumpkin moved as a motion carries and pushes a character standing on it;
            // a teleport would leave the character sunk into it.
            if (body->isKinematic())
                body->MovePosition(target);
            else
                body->SetPosition(target);
        }
        t += engine::Time::deltaTime();
        co_await engine::WaitForNextFrame();
    }
    moves_[i] = {};
    moving_[i] = false;
}

}  // namespace game
