#include "TableImporter.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "CsvReader.h"
#include "TableAssetWriter.h"
#include "game/state/CharacterConfig_SO.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/ExcelConvertError.h"
#include "game/state/PetConfig_SO.h"
#include "game/state/PropConfig_SO.h"
#include "game/state/WingConfig_SO.h"

namespace tableimport {

namespace fs = std::filesystem;

namespace {

// "Config/EggConfig" -> "EggConfig".
std::string BaseName(std::string_view resourcePath) {
    const size_t slash = resourcePath.rfind('/');
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return !in.bad();
}

// Maps the header row onto the row type's columns: each column exactly once, nothing else.
bool MapHeader(std::string_view label, const CsvRecord& header, const std::vector<std::string>& columns,
               std::vector<size_t>& order, std::vector<std::string>& errors) {
    std::map<std::string, size_t> seen;
    bool ok = true;
    for (size_t i = 0; i < header.cells.size(); ++i) {
        const std::string name(GameConfig::ExcelTypeConvertTool::Trim(header.cells[i]));
        if (seen.count(name)) {
            errors.push_back(std::string(label) + ": line " + std::to_string(header.line) + ": column \"" + name +
                             "\" appears twice");
            ok = false;
        }
        seen[name] = i;
    }
    order.clear();
    for (const std::string& column : columns) {
        auto it = seen.find(column);
        if (it == seen.end()) {
            errors.push_back(std::string(label) + ": line " + std::to_string(header.line) + ": column \"" + column +
                             "\" is missing from the header");
            ok = false;
            continue;
        }
        order.push_back(it->second);
        seen.erase(it);
    }
    for (const auto& [name, index] : seen) {
        (void)index;
        errors.push_back(std::string(label) + ": line " + std::to_string(header.line) + ": column \"" + name +
                         "\" is no field of the row");
        ok = false;
    }
    return ok;
}

template <typename Table>
bool ImportOne(const fs::path& tablesDir, std::vector<ImportedFile>& outputs, std::vector<std::string>& errors) {
    const std::string name = BaseName(Table::resourcePath);
    const fs::path source = tablesDir / (name + ".csv");
    const std::string label = source.string();
    std::string text;
    if (!ReadFile(source, text)) {
        errors.push_back(label + ": cannot read the file");
        return false;
    }
    Table table;
    if (!TableImporter::ImportTable(label, text, table, errors)) return false;
    std::vector<std::string> problems;
    std::string asset = TableAssetWriter::Write(table, problems);
    for (const std::string& p : problems) errors.push_back(label + ": " + p);
    if (!problems.empty()) return false;
    outputs.push_back({name + ".json", std::move(asset)});
    return true;
}

}  // namespace

template <typename Table>
bool TableImporter::ImportTable(std::string_view label, std::string_view csvText, Table& table,
                                std::vector<std::string>& errors) {
    std::vector<CsvRecord> records;
    std::string error;
    if (!CsvReader::Parse(csvText, records, error)) {
        errors.push_back(std::string(label) + ": " + error);
        return false;
    }
    if (records.empty()) {
        errors.push_back(std::string(label) + ": no header row");
        return false;
    }
    const std::vector<std::string> columns = GameConfig::ExcelColumnNames<typename Table::RowType>();
    std::vector<size_t> order;
    if (!MapHeader(label, records[0], columns, order, errors)) return false;

    bool ok = true;
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const std::string where =
            std::string(label) + ": line " + std::to_string(record.line) + " (row index " + std::to_string(r - 1) + ")";
        if (record.cells.size() != records[0].cells.size()) {
            errors.push_back(where + ": " + std::to_string(record.cells.size()) + " cells, the header has " +
                             std::to_string(records[0].cells.size()));
            ok = false;
            continue;
        }
        GameConfig::ExcelRow cells;
        for (size_t index : order) cells.push_back(record.cells[index]);
        try {
            table.Init(cells);
        } catch (const GameConfig::ExcelConvertError& e) {
            errors.push_back(where + ", column " + e.column + ": " + e.what());
            ok = false;
        }
    }
    return ok;
}

template bool TableImporter::ImportTable(std::string_view, std::string_view, GameConfig::CharacterConfig_SO&,
                                         std::vector<std::string>&);
template bool TableImporter::ImportTable(std::string_view, std::string_view, GameConfig::EggConfig_SO&,
                                         std::vector<std::string>&);
template bool TableImporter::ImportTable(std::string_view, std::string_view, GameConfig::PetConfig_SO&,
                                         std::vector<std::string>&);
template bool TableImporter::ImportTable(std::string_view, std::string_view, GameConfig::PropConfig_SO&,
                                         std::vector<std::string>&);
template bool TableImporter::ImportTable(std::string_view, std::string_view, GameConfig::WingConfig_SO&,
                                         std::vector<std::string>&);

bool TableImporter::ImportAll(const fs::path& tablesDir, std::vector<ImportedFile>& outputs,
                              std::vector<std::string>& errors) {
    std::vector<ImportedFile> files;
    // Every table is tried so that one run reports every bad cell.
    bool ok = ImportOne<GameConfig::CharacterConfig_SO>(tablesDir, files, errors);
    ok &= ImportOne<GameConfig::EggConfig_SO>(tablesDir, files, errors);
    ok &= ImportOne<GameConfig::PetConfig_SO>(tablesDir, files, errors);
    ok &= ImportOne<GameConfig::PropConfig_SO>(tablesDir, files, errors);
    ok &= ImportOne<GameConfig::WingConfig_SO>(tablesDir, files, errors);
    if (ok) outputs = std::move(files);
    return ok;
}

bool TableImporter::WriteAll(const fs::path& outDir, const std::vector<ImportedFile>& outputs,
                             std::vector<std::string>& errors) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        errors.push_back(outDir.string() + ": cannot create the folder: " + ec.message());
        return false;
    }
    std::vector<fs::path> temporaries;
    auto discard = [&] {
        for (const fs::path& t : temporaries) fs::remove(t, ec);
    };
    for (const ImportedFile& file : outputs) {
        const fs::path temporary = outDir / (file.fileName + ".tmp");
        temporaries.push_back(temporary);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << file.text;
        out.close();
        if (!out) {
            errors.push_back(temporary.string() + ": cannot write the file");
            discard();
            return false;
        }
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
        fs::rename(temporaries[i], outDir / outputs[i].fileName, ec);
        if (ec) {
            errors.push_back((outDir / outputs[i].fileName).string() + ": cannot replace the file: " + ec.message());
            discard();
            return false;
        }
    }
    return true;
}

}  // namespace tableimport
