#include "GradientDoor.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/TextMesh.h"
#include "game/player/MyCharacterController.h"
#include "game/player/npc/MyPath.h"
#include "game/player/npc/NPCController.h"
#include "game/service/GameManager.h"
#include "game/ui/MainUIHUDModel.h"

namespace game {

std::string_view GradientDoorTypeName(GradientDoorType type) {
    for (const auto& [value, name] : engine::EnumNames<GradientDoorType>::Get())
        if (value == type) return name;
    return "?";
}

void GradientDoor::Describe(engine::Fields<GradientDoor>& f) {
    Behaviour::Describe(f);
    f.Field("gradientDoorType", &GradientDoor::gradientDoorType);
    f.Field("doorIdx", &GradientDoor::doorIdx);
    f.Field("tipTxt", &GradientDoor::tipTxt);
    f.Field("revivePoint", &GradientDoor::revivePoint);
    f.Field("platformPath", &GradientDoor::platformPath);
}

MyCharacterController* GradientDoor::PlayerOf(engine::Collider& collider) {
    engine::GameObject* owner = collider.gameObject();
    if (!owner) return nullptr;
    if (auto* character = owner->GetComponent<MyCharacterController>()) return character;
    engine::Transform* parent = owner->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<MyCharacterController>() : nullptr;
}

NPCController* GradientDoor::RunnerOf(engine::Collider& collider) {
    engine::Transform* parent = collider.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<NPCController>() : nullptr;
}

void GradientDoor::OnTriggerEnter(engine::Collider& other) {
    if (NPCController* runner = RunnerOf(other)) {
        if (MainUIHUDModel* hud = MainUIHUDModel::Instance()) hud->UpdateNPCLevelProgress(runner->configIdx, doorIdx);
        if (MyPath* path = platformPath.get()) runner->SetMovePath(path->GetRandomPath());
        return;
    }
    // A rock, a log or a runner passing through must not move the player's marker or checkpoint.
    if (!PlayerOf(other)) return;
    engine::Debug::Log("进入{0}：门 {1}（{2}）", GradientDoorTypeName(gradientDoorType), doorIdx, gameObject()->name());
    if (MainUIHUDModel* hud = MainUIHUDModel::Instance()) hud->UpdatePlayerLevelProgress(doorIdx);
    if (GameManager* gm = GameManager::Instance()) gm->SetCheckPoint(this);
}

}  // namespace game
