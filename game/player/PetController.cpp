#include "PetController.h"

#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShaderProperty.h"
#include "game/core/GameDefine.h"
#include "game/service/GameManager.h"

namespace game {

void PetController::Describe(engine::Fields<PetController>& f) {
    Behaviour::Describe(f);
    f.Field("meshRenderer", &PetController::meshRenderer);
    f.Field("meshFilter", &PetController::meshFilter);
}

void PetController::Init(int configIdx, bool belongPlayer) {
    petConfigIdx = configIdx;
    followTarget = nullptr;
    GameManager* gm = GameManager::Instance();
    const GameDefine* define = GameDefine::Instance();
    const GameConfig::PetConfigInfoClass* row = gm ? gm->GetPetConfigInfoByIndex(configIdx) : nullptr;
    if (!row || !define) {
        engine::Debug::LogError("宠物的配置 {0} 不存在：宠物按默认样子显示", configIdx);
        return;
    }
    if (belongPlayer) {
        gm->AddPetSpeedBuff(row->speedBuff);
        gm->AddPetJumpBuff(row->jumpBuff);
    }
    if (engine::MeshFilter* filter = meshFilter.get())
        filter->SetMesh(gm->LoadMeshFromReources(define->petMeshPath + row->meshName));
    if (engine::MeshRenderer* r = meshRenderer.get()) {
        engine::MaterialPropertyBlock block;
        block.SetTexture(engine::ShaderProperty::BaseMap,
                         gm->LoadTextureFromReources(define->petMaterialTexturePath + row->meshTexture));
        r->SetPropertyBlock(block);
    }
}

void PetController::SetFollowTargetPos(engine::Transform* target, float angle) {
    followTarget = target;
    offsetAngle = angle;
}

void PetController::Update() {
    engine::Transform* target = followTarget.get();
    const GameDefine* define = GameDefine::Instance();
    if (!target || !define) return;
    const engine::Vector3 behind =
        engine::Quat::AngleAxis(offsetAngle, engine::Vec3::Up()) * -target->forward();
    const engine::Vector3 wanted = target->position() + behind * define->followDis;
    engine::Transform* self = transform();
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * define->followSpeed);
    self->SetPositionAndRotation(engine::Lerp(self->position(), wanted, t), target->rotation());
}

}  // namespace game
