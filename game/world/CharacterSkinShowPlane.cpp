#include "CharacterSkinShowPlane.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "game/core/GameDefine.h"
#include "game/service/GameManager.h"

namespace game {

void CharacterSkinShowPlane::Describe(engine::Fields<CharacterSkinShowPlane>& f) {
    Behaviour::Describe(f);
    f.Field("characterSkinIdx", &CharacterSkinShowPlane::characterSkinIdx);
    f.Field("isLock", &CharacterSkinShowPlane::isLock);
    f.Field("generatePoint", &CharacterSkinShowPlane::generatePoint);
    f.Field("tipTxt", &CharacterSkinShowPlane::tipTxt);
}

void CharacterSkinShowPlane::Init(const FreeSkinData& freeSkinData) {
    characterSkinIdx = freeSkinData.skinIdx;
    RefreshShow(freeSkinData);
    GameManager* gm = GameManager::Instance();
    const GameDefine* define = GameDefine::Instance();
    engine::Transform* point = generatePoint.get();
    if (!gm || !define || !point) {
        engine::Debug::LogWarning("皮肤展台 \"{0}\" 缺少 GameManager、GameDefine 或生成点，不显示模型", name());
        return;
    }
    const GameConfig::CharacterConfigInfoClass* row = gm->GetCharacterConfigInfoByIndex(characterSkinIdx);
    if (!row) {
        engine::Debug::LogError("皮肤 {0} 不在角色配置表中（Config/CharacterConfig），展台不显示模型",
                                characterSkinIdx);
        return;
    }
    const std::shared_ptr<engine::Prefab> skinTemplate =
        gm->LoadGameObjectFromResource(define->skinPrefabPath + row->prefabName);
    if (!skinTemplate) return;  // the cache has logged the missing template
    // A second fill on the same start (a repeated day check) replaces the model instead of stacking one.
    for (int i = point->childCount() - 1; i >= 0; --i) engine::Object::Destroy(point->GetChild(i)->gameObject());
    if (engine::GameObject* model = engine::Instantiate(skinTemplate.get(), point)) {
        model->transform()->SetLocalPosition({0, 0, 0});
        model->transform()->SetLocalRotation({1, 0, 0, 0});
    }
}

void CharacterSkinShowPlane::RefreshShow(const FreeSkinData& freeSkinData) {
    isLock = freeSkinData.isLock;
    if (WorldRichText* sign = tipTxt.get()) sign->SetText(isLock ? "切换皮肤<sprite name=\"VIDEO\">" : "切换皮肤");
}

}  // namespace game
