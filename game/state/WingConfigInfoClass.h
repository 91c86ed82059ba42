#pragma once
// One wing row of "Config/WingConfig".

#include <string>

#include "engine/core/Fields.h"

namespace GameConfig {

/// One wing; columns in declaration order.
struct WingConfigInfoClass {
    std::string wingName;     ///< name in the store and wing panel
    std::string iconName;     ///< icon under "UI/BagItem/Wings/"
    std::string prefabName;   ///< template under "Prefab/Wings/"
    std::string description;  ///< text in the wing panel
    float speedBuff = 0;      ///< speed bonus while worn, a fraction (0.15 = 15 %)
    float jumpBuff = 0;       ///< jump bonus while worn, a fraction
    int Price = 0;            ///< price in coins

    /// Lists the columns in declaration order (table import, asset writer, field registry).
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("wingName", &WingConfigInfoClass::wingName);
        v.Field("iconName", &WingConfigInfoClass::iconName);
        v.Field("prefabName", &WingConfigInfoClass::prefabName);
        v.Field("description", &WingConfigInfoClass::description);
        v.Field("speedBuff", &WingConfigInfoClass::speedBuff);
        v.Field("jumpBuff", &WingConfigInfoClass::jumpBuff);
        v.Field("Price", &WingConfigInfoClass::Price);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<WingConfigInfoClass>& f) { VisitFields(f); }
};

}  // namespace GameConfig
