#pragma once
// The pet table ("Config/PetConfig").

#include <string_view>

#include "ExcelTable.h"
#include "PetConfigInfoClass.h"

namespace GameConfig {

/// The pet table; aligned by index with the egg table.
class PetConfig_SO : public ExcelTable<PetConfigInfoClass> {
public:
    /// The "$type" of the asset file.
    static constexpr std::string_view assetTypeName = "PetConfig_SO";
    /// Where the game loads it.
    static constexpr std::string_view resourcePath = "Config/PetConfig";

    /// Registers the row list with the engine's field registry.
    static void Describe(engine::Fields<PetConfig_SO>& f) { f.Field("list", &PetConfig_SO::list); }
};

}  // namespace GameConfig
