#pragma once
// A wing showcase: one wing on a stand; its sign says whether a tap puts it on or opens the shop.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/components/TextMesh.h"

namespace game {

/// Found by GameManager at creation; its collider lies on GameDefine::characterWingLayer.
class CharacterWingPlane : public engine::Behaviour {
public:
    /// Wing configuration index (scene-set); -1 marks a showcase without a wing.
    int wingIdx = -1;
    /// The sign (scene-set).
    engine::Ref<engine::TextMesh> tipTxt;

    /// The sign reads "切换" for an owned wing and "购买" otherwise; a showcase with -1 keeps its sign.
    /// Called by GameManager::UpdateAllWingPlane (start-up and after every wing purchase).
    void Init();

    static void Describe(engine::Fields<CharacterWingPlane>& f);
};

}  // namespace game
