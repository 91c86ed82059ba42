#pragma once
// One pet row of "Config/PetConfig".

#include <string>

#include "engine/core/Fields.h"

namespace GameConfig {

/// One pet; columns in declaration order.
struct PetConfigInfoClass {
    std::string petName;      ///< name in the bag and pet panel
    std::string meshName;     ///< mesh under "Mesh/Pet/"
    std::string meshTexture;  ///< texture under "Textures/Pet/"
    std::string iconName;     ///< icon under "UI/BagItem/Pets/"
    float speedBuff = 0;      ///< speed bonus while following, a fraction (0.15 = 15 %)
    float jumpBuff = 0;       ///< jump bonus while following, a fraction
    std::string description;  ///< text in the pet panel

    /// Lists the columns in declaration order (table import, asset writer, field registry).
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("petName", &PetConfigInfoClass::petName);
        v.Field("meshName", &PetConfigInfoClass::meshName);
        v.Field("meshTexture", &PetConfigInfoClass::meshTexture);
        v.Field("iconName", &PetConfigInfoClass::iconName);
        v.Field("speedBuff", &PetConfigInfoClass::speedBuff);
        v.Field("jumpBuff", &PetConfigInfoClass::jumpBuff);
        v.Field("description", &PetConfigInfoClass::description);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<PetConfigInfoClass>& f) { VisitFields(f); }
};

}  // namespace GameConfig
