#include "Water.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/player/IDie.h"

namespace game {

void Water::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* victim = collision.gameObject.get();
    if (!victim) return;
    if (IDie* die = victim->GetComponent<IDie>()) die->Die();
}

}  // namespace game
