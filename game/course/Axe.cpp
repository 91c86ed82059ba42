#include "Axe.h"

#include <cmath>

#include "HazardVictim.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace game {

void Axe::Start() {
    swingAxis = transform()->forward();
    restRotation = transform()->rotation();
    m_angle = glm::radians(maxAngle);
    if (!anchor) {
        engine::Debug::LogError("斧头 {0} 没有设置 anchor，不会摆动", name());
        return;
    }
    m_l = engine::Distance(anchor->position(), transform()->position());
    if (m_l <= 0.001f) engine::Debug::LogError("斧头 {0} 的 anchor 与支点重合，不会摆动", name());
}

void Axe::Update() {
    const float dt = engine::Time::deltaTime();
    if (timer < delayTime) {
        timer += dt;
        return;
    }
    // A missing or zero-length pendulum has no period: stay in the scene pose rather than spin on NaN.
    if (m_l <= 0.001f) return;
    m_w -= (g / m_l) * std::sin(m_angle) * dt;
    m_angle += m_w * dt;
    transform()->SetRotation(engine::Quat::AngleAxis(glm::degrees(m_angle), swingAxis) * restRotation);
}

void Axe::OnTriggerEnter(engine::Collider& other) {
    IDie* victim = TriggerVictim(other);
    if (!victim) return;
    const engine::Vector3 r = other.transform()->position() - transform()->position();
    victim->Die(forcePow * engine::Cross(m_w * transform()->forward(), r));
}

}  // namespace game
