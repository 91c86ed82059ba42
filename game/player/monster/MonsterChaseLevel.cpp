#include "MonsterChaseLevel.h"

#include "MonsterController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/player/MyCharacterController.h"

namespace game {

namespace {

MyCharacterController* PlayerOnParentOf(engine::Collider& collider) {
    engine::Transform* parent = collider.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<MyCharacterController>() : nullptr;
}

}  // namespace

void MonsterChaseLevel::Start() {
    if (!monsterController) engine::Debug::LogError("怪物区域 \"{0}\" 没有设置 monsterController：没有怪物会追人", name());
}

void MonsterChaseLevel::OnTriggerEnter(engine::Collider& other) {
    MonsterController* monster = monsterController.get();
    MyCharacterController* c = PlayerOnParentOf(other);
    if (monster && c) monster->SetAttackCharacter(c);
}

void MonsterChaseLevel::OnTriggerExit(engine::Collider& other) {
    MonsterController* monster = monsterController.get();
    MyCharacterController* c = PlayerOnParentOf(other);
    if (monster && c && monster->GetAttackCharacter() == c) monster->SetAttackCharacter(nullptr);
}

}  // namespace game
