/*
 * Gives a pet object its look: Dress finds the pet row, then loads the mesh and texture it names
 * from the folders set in GameDefine.
 */
#include "PetFigure.h"

#include "engine/core/Debug.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShaderProperty.h"
#include "game/core/GameDefine.h"
#include "game/service/GameManager.h"

namespace game {

void PetFigure::Describe(engine::Fields<PetFigure>& f) {
    Behaviour::Describe(f);
    f.Field("meshFilter", &PetFigure::meshFilter);
    f.Field("petRenderer", &PetFigure::petRenderer);
}

void PetFigure::Dress(int configIdx) {
    // Stored before the lookup, so it holds the requested row even when that row is missing.
    petConfigIdx = configIdx;
    GameManager* gm = GameManager::Instance();
    const GameDefine* define = GameDefine::Instance();
    const GameConfig::PetConfigInfoClass* row = gm ? gm->GetPetConfigInfoByIndex(configIdx) : nullptr;
    if (!row || !define) {
        engine::Debug::LogError("宠物的配置 {0} 不存在：宠物按默认样子显示", configIdx);
        return;
    }
    // Mesh and texture are applied independently; a missing component skips just its own part.
    if (engine::MeshFilter* filter = meshFilter.get())
        filter->SetMesh(gm->LoadMeshFromReources(define->petMeshPath + row->meshName));
    if (engine::MeshRenderer* r = petRenderer.get()) {
        // A property block overrides the texture for this renderer alone and leaves the shared
        // material unchanged.
        engine::MaterialPropertyBlock block;
        block.SetTexture(engine::ShaderProperty::BaseMap,
                         gm->LoadTextureFromReources(define->petMaterialTexturePath + row->meshTexture));
        r->SetPropertyBlock(block);
    }
}

}  // namespace game
