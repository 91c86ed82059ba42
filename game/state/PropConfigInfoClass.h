#pragma once
// One prop row of "Config/PropConfig". Rows 0-3 have fixed roles: revive coupon, lottery
// ticket, stamina prop, speed prop.

#include <string>

#include "engine/core/Fields.h"

namespace GameConfig {

/// One prop; columns in declaration order.
struct PropConfigInfoClass {
    std::string propName;      ///< name in reward messages
    std::string iconName;      ///< icon under "UI/BagItem/Props/"
    std::string description;   ///< text in the bag panel
    bool isDirectUse = false;  ///< the bag shows a use button for it

    /// Lists the columns in declaration order (table import, asset writer, field registry).
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("propName", &PropConfigInfoClass::propName);
        v.Field("iconName", &PropConfigInfoClass::iconName);
        v.Field("description", &PropConfigInfoClass::description);
        v.Field("isDirectUse", &PropConfigInfoClass::isDirectUse);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<PropConfigInfoClass>& f) { VisitFields(f); }
};

}  // namespace GameConfig
