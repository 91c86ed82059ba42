#pragma once
// The wing table ("Config/WingConfig").

#include <string_view>

#include "ExcelTable.h"
#include "WingConfigInfoClass.h"

namespace GameConfig {

/// The wing table; a row's index is the wing's configuration index.
class WingConfig_SO : public ExcelTable<WingConfigInfoClass> {
public:
    /// The "$type" of the asset file.
    static constexpr std::string_view assetTypeName = "WingConfig_SO";
    /// Where the game loads it.
    static constexpr std::string_view resourcePath = "Config/WingConfig";

    /// Registers the row list with the engine's field registry.
    static void Describe(engine::Fields<WingConfig_SO>& f) { f.Field("list", &WingConfig_SO::list); }
};

}  // namespace GameConfig
