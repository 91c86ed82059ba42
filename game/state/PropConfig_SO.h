#pragma once
// The prop table ("Config/PropConfig"); rows 0-3 have fixed roles.

#include <string_view>

#include "ExcelTable.h"
#include "PropConfigInfoClass.h"

namespace GameConfig {

/// The prop table; rows 0-3 are the revive coupon, lottery ticket, stamina prop and speed prop.
class PropConfig_SO : public ExcelTable<PropConfigInfoClass> {
public:
    /// The "$type" of the asset file.
    static constexpr std::string_view assetTypeName = "PropConfig_SO";
    /// Where the game loads it.
    static constexpr std::string_view resourcePath = "Config/PropConfig";

    /// Registers the row list with the engine's field registry.
    static void Describe(engine::Fields<PropConfig_SO>& f) { f.Field("list", &PropConfig_SO::list); }
};

}  // namespace GameConfig
