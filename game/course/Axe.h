#pragma once
// A swinging axe: a simple pendulum simulated frame by frame, starting after a delay.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

/// The axe's origin is the pivot and its forward axis the swing axis; `anchor` marks the other
/// end of the pendulum (the blade), which sets its length. After `delayTime` seconds in its scene
/// pose the axe snaps to `maxAngle` and swings between ±maxAngle (semi-implicit steps, so the
/// amplitude stays close to constant). The swing turns the scene pose about the swing axis, so an
/// axe placed turned keeps its heading. A character entering its trigger volume dies, thrown by
/// forcePow × ((m_w · forward) × r): hardest at the bottom of the swing, barely at the turning points.
class Axe : public engine::Behaviour {
public:
    /// The other end of the pendulum (scene-set).
    engine::Ref<engine::Transform> anchor;
    /// Gravity, m/s².
    float g = 9.8f;
    /// Starting swing angle, degrees (scene-set).
    float maxAngle = 0;
    /// Seconds in the scene pose before the swing starts (scene-set).
    float delayTime = 0;
    /// Scale of the knock-back impulse.
    float forcePow = 1;

    /// Measures the pendulum and sets the starting angle.
    void Start() override;
    /// Waits out the delay, then advances the swing by this frame's duration.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Angular velocity of the swing, rad/s.
    float AngularVelocity() const { return m_w; }
    /// Current swing angle, radians.
    float SwingAngle() const { return m_angle; }
    /// Pendulum length, metres (0 until the first frame, and without an anchor).
    float Length() const { return m_l; }

    static void Describe(engine::Fields<Axe>& f) {
        Behaviour::Describe(f);
        f.Field("anchor", &Axe::anchor)
            .Field("g", &Axe::g)
            .Field("maxAngle", &Axe::maxAngle)
            .Field("delayTime", &Axe::delayTime)
            .Field("forcePow", &Axe::forcePow);
    }

private:
    float m_w = 0;
    float m_l = 0;
    float m_angle = 0;
    float timer = 0;
    engine::Vector3 swingAxis{0, 0, 1};
    engine::Quaternion restRotation{1, 0, 0, 0};
};

}  // namespace game
