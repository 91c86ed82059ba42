#include "CharacterWingPlane.h"

#include "game/service/GameManager.h"

namespace game {

void CharacterWingPlane::Describe(engine::Fields<CharacterWingPlane>& f) {
    Behaviour::Describe(f);
    f.Field("wingIdx", &CharacterWingPlane::wingIdx);
    f.Field("tipTxt", &CharacterWingPlane::tipTxt);
}

void CharacterWingPlane::Init() {
    if (wingIdx == -1) return;
    const GameManager* gm = GameManager::Instance();
    const bool owned = gm && gm->IsHaveWing(wingIdx);
    if (engine::TextMesh* sign = tipTxt.get()) sign->text = owned ? "切换" : "购买";
}

}  // namespace game
