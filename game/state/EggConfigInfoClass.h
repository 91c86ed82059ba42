#pragma once
// One egg row of "Config/EggConfig"; egg row i hatches pet row i.

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace GameConfig {

/// One egg; columns in declaration order.
struct EggConfigInfoClass {
    std::string eggName;       ///< name in the bag and on the incubation machine
    std::string meshName;      ///< mesh under "Mesh/Egg/"
    std::string meshTexture;   ///< texture under "Textures/Egg/"
    float incubationTime = 0;  ///< seconds to hatch
    float petRarity = 0;       ///< 0..1, smaller is rarer; picks the rarity band
    std::string iconName;      ///< icon under "UI/BagItem/Eggs/"
    std::string description;   ///< text in the bag and incubation panels
    engine::Color breakColor;  ///< carried; nothing reads it

    /// Lists the columns in declaration order (table import, asset writer, field registry).
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("eggName", &EggConfigInfoClass::eggName);
        v.Field("meshName", &EggConfigInfoClass::meshName);
        v.Field("meshTexture", &EggConfigInfoClass::meshTexture);
        v.Field("incubationTime", &EggConfigInfoClass::incubationTime);
        v.Field("petRarity", &EggConfigInfoClass::petRarity);
        v.Field("iconName", &EggConfigInfoClass::iconName);
        v.Field("description", &EggConfigInfoClass::description);
        v.Field("breakColor", &EggConfigInfoClass::breakColor);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<EggConfigInfoClass>& f) { VisitFields(f); }
};

}  // namespace GameConfig
