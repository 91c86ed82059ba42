#include "WorldPortal.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/MyCharacterController.h"
#include "game/ui/WorldModel.h"

namespace game {

bool WorldPortal::TakePlayer(engine::Collider& other) {
    engine::Transform* parent = other.transform()->parent();
    MyCharacterController* character = parent ? parent->gameObject()->GetComponent<MyCharacterController>() : nullptr;
    if (!character) return false;
    mcc = character;
    return true;
}

void WorldPortal::OnTriggerEnter(engine::Collider& other) {
    if (!TakePlayer(other)) return;
    if (WorldModel* model = WorldModel::Instance()) model->Show();
}

void WorldPortal::OnTriggerExit(engine::Collider& other) {
    if (!TakePlayer(other)) return;
    if (WorldModel* model = WorldModel::Instance()) model->Hide();
}

}  // namespace game
