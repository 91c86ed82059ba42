#pragma once
// The character skin table ("Config/CharacterConfig").

#include <string_view>

#include "CharacterConfigInfoClass.h"
#include "ExcelTable.h"

namespace GameConfig {

/// The character skin table; a row's index is the skin's configuration index.
class CharacterConfig_SO : public ExcelTable<CharacterConfigInfoClass> {
public:
    /// The "$type" of the asset file.
    static constexpr std::string_view assetTypeName = "CharacterConfig_SO";
    /// Where the game loads it.
    static constexpr std::string_view resourcePath = "Config/CharacterConfig";

    /// Registers the row list with the engine's field registry.
    static void Describe(engine::Fields<CharacterConfig_SO>& f) { f.Field("list", &CharacterConfig_SO::list); }
};

}  // namespace GameConfig
