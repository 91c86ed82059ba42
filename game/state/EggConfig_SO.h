#pragma once
// The egg table ("Config/EggConfig"); row i hatches row i of the pet table.

#include <string_view>

#include "EggConfigInfoClass.h"
#include "ExcelTable.h"

namespace GameConfig {

/// The egg table; row i hatches row i of the pet table.
class EggConfig_SO : public ExcelTable<EggConfigInfoClass> {
public:
    /// The "$type" of the asset file.
    static constexpr std::string_view assetTypeName = "EggConfig_SO";
    /// Where the game loads it.
    static constexpr std::string_view resourcePath = "Config/EggConfig";

    /// Registers the row list with the engine's field registry.
    static void Describe(engine::Fields<EggConfig_SO>& f) { f.Field("list", &EggConfig_SO::list); }
};

}  // namespace GameConfig
