#pragma once
// A skin showcase: one of today's free skins on a stand, with a sign that shows whether trying it
// still needs an advertisement.

#include "WorldRichText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "game/state/FreeSkinData.h"

namespace game {

/// Found by GameManager at creation; showcase i shows entry i of the record's freeSkinList. Its
/// collider lies on GameDefine::characterSkinLayer, where the input service's tap ray finds it.
class CharacterSkinShowPlane : public engine::Behaviour {
public:
    /// Skin shown (character configuration index).
    int characterSkinIdx = -1;
    /// The skin still needs an advertisement today.
    bool isLock = false;
    /// Parent of the skin model (scene-set).
    engine::Ref<engine::Transform> generatePoint;
    /// The sign (scene-set).
    engine::Ref<WorldRichText> tipTxt;

    /// Shows that skin (the model replaces any shown before) and its sign. Called by
    /// GameManager::UpdateAllSkinPlane; a skin without a table row or template is logged and not shown.
    void Init(const FreeSkinData& freeSkinData);
    /// Takes the lock over and rewrites the sign (video icon while locked).
    void RefreshShow(const FreeSkinData& freeSkinData);
    int GetSkinIdx() const { return characterSkinIdx; }
    bool GetSkinLock() const { return isLock; }

    static void Describe(engine::Fields<CharacterSkinShowPlane>& f);
};

}  // namespace game
