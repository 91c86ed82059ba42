#pragma once
// The character's stats and equipment inside the save record.

#include "engine/core/Fields.h"

namespace game {

/// Persisted character stats. Field order is the key order of the save text.
struct CharacterData {
    int currentSkinIdx = 0;         ///< equipped skin, character configuration index
    int currentWingIdx = 0;         ///< equipped wing, wing configuration index; -1 = no wing
    int followPetmaxNum = 0;        ///< pets allowed to follow at once
    float characterMoveSpeed = 0;   ///< real move speed, metres per second, before buffs
    float characterJumpForce = 0;   ///< upward jump speed, metres per second
    float characterSpeedUINum = 0;  ///< speed figure shown on the HUD
    float characterJumpUINum = 0;   ///< jump figure; carried and persisted only
    float maxEnergy = 0;            ///< maximum stamina

    /// Lists the persisted fields in declaration order (save text, data assets, field registry).
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("currentSkinIdx", &CharacterData::currentSkinIdx);
        v.Field("currentWingIdx", &CharacterData::currentWingIdx);
        v.Field("followPetmaxNum", &CharacterData::followPetmaxNum);
        v.Field("characterMoveSpeed", &CharacterData::characterMoveSpeed);
        v.Field("characterJumpForce", &CharacterData::characterJumpForce);
        v.Field("characterSpeedUINum", &CharacterData::characterSpeedUINum);
        v.Field("characterJumpUINum", &CharacterData::characterJumpUINum);
        v.Field("maxEnergy", &CharacterData::maxEnergy);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<CharacterData>& f) { VisitFields(f); }
};

}  // namespace game
