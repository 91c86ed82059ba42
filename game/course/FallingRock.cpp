#include "FallingRock.h"

#include "HazardVictim.h"
#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManger.h"

namespace game {

void FallingRock::Awake() {
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!rb) engine::Debug::LogError("落石 {0} 没有刚体", name());
}

void FallingRock::SetPosAndRot(engine::Transform* tar) {
    if (!tar) return;
    if (!rb) {
        transform()->SetPositionAndRotation(tar->position(), tar->rotation());
        return;
    }
    rb->SetPosition(tar->position());
    rb->SetRotation(tar->rotation());
    rb->SetVelocity(engine::Vector3(0.0f));
    rb->SetAngularVelocity(engine::Vector3(0.0f));
}

void FallingRock::OnCollisionEnter(const engine::Collision& collision) {
    if (IsWater(collision)) {
        if (PoolManger* pool = PoolManger::Instance()) pool->RecycleGameObject(PoolType::落石, gameObject(), false);
        return;
    }
    if (IDie* victim = CollisionVictim(collision))
        victim->Die(forcePow * (collision.transform->position() - transform()->position()));
}

}  // namespace game
