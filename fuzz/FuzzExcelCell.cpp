// Spreadsheet cells reach the table import from files people edit by hand: a cell that does not
// convert must end as an ExcelConvertError naming it (or a logged default), never as a crash or
// any other exception.
//
// Input: the whole input is one cell for every converter; split at tabs it is also one data row
// for each of the five tables.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "game/state/CharacterConfig_SO.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/ExcelConvertError.h"
#include "game/state/ExcelTypeConvertTool.h"
#include "game/state/PetConfig_SO.h"
#include "game/state/PropConfig_SO.h"
#include "game/state/WingConfig_SO.h"

namespace {

using GameConfig::ExcelConvertError;
using GameConfig::ExcelTypeConvertTool;

template <typename F>
void Expect(F&& convert) {
    try {
        convert();
    } catch (const ExcelConvertError&) {
    }
}

void ConvertCell(const std::string& cell) {
    Expect([&] { (void)ExcelTypeConvertTool::ConvertBaseType<int>(cell); });
    Expect([&] { (void)ExcelTypeConvertTool::ConvertBaseType<float>(cell); });
    Expect([&] { (void)ExcelTypeConvertTool::ConvertBaseType<bool>(cell); });
    Expect([&] { (void)ExcelTypeConvertTool::ConvertBaseType<std::string>(cell); });
    Expect([&] { (void)ExcelTypeConvertTool::ConvertListType<int>(cell); });
    Expect([&] { (void)ExcelTypeConvertTool::ConvertListType<std::string>(cell); });
    Expect([&] { (void)ExcelTypeConvertTool::ConvertArrayType<std::vector<float>>(cell); });
    Expect([&] { (void)ExcelTypeConvertTool::CovertColorType(cell); });
    Expect([&] { (void)ExcelTypeConvertTool::CovertVector2Type(cell); });
    Expect([&] { (void)ExcelTypeConvertTool::CovertVector3Type(cell); });
}

template <typename Table>
void ImportRow(const GameConfig::ExcelRow& row) {
    Table table;
    try {
        table.Init(row);
    } catch (const ExcelConvertError&) {
        if (!table.list.empty()) __builtin_trap();  // a bad cell adds no row
        return;
    }
    if (table.list.size() != 1) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
    const std::string input(reinterpret_cast<const char*>(data), size);
    ConvertCell(input);

    GameConfig::ExcelRow row;
    size_t start = 0;
    for (size_t tab = input.find('\t');; tab = input.find('\t', start)) {
        row.push_back(input.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    ImportRow<GameConfig::EggConfig_SO>(row);
    ImportRow<GameConfig::PetConfig_SO>(row);
    ImportRow<GameConfig::CharacterConfig_SO>(row);
    ImportRow<GameConfig::PropConfig_SO>(row);
    ImportRow<GameConfig::WingConfig_SO>(row);
    return 0;
}
