#include "AutoRotate.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace game {

void AutoRotate::Awake() {
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!rb) engine::Debug::LogError("旋转物体 {0} 没有刚体，不会转动", name());
}

void AutoRotate::FixedUpdate() {
    if (rb) rb->SetAngularVelocity(rotSpeed);
}

}  // namespace game
