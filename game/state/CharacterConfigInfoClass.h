#pragma once
// One character skin row of "Config/CharacterConfig".

#include <string>

#include "engine/core/Fields.h"

namespace GameConfig {

/// One character skin; columns in declaration order.
struct CharacterConfigInfoClass {
    std::string characterName;  ///< name shown in the store
    std::string prefabName;     ///< template under "Prefab/Characters/", icon under "UI/BagItem/Characters/"
    int Price = 0;              ///< price in coins

    /// Lists the columns in declaration order (table import, asset writer, field registry).
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("characterName", &CharacterConfigInfoClass::characterName);
        v.Field("prefabName", &CharacterConfigInfoClass::prefabName);
        v.Field("Price", &CharacterConfigInfoClass::Price);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<CharacterConfigInfoClass>& f) { VisitFields(f); }
};

}  // namespace GameConfig
