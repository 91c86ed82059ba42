#pragma once
// Converts the CSV table sources (assets/Tables/<Table>.csv) into the table assets the game
// loads (assets/Resources/Config/<Table>.json), all or nothing.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tableimport {

/// One finished asset: its file name inside the output folder and its text.
struct ImportedFile {
    std::string fileName;
    std::string text;
};

/// The import of all five configuration tables.
class TableImporter {
public:
    /// Reads and converts every table source in `tablesDir`. On success `outputs` holds the five
    /// asset texts. Every problem is one line in `errors` naming the file, line and column.
    static bool ImportAll(const std::filesystem::path& tablesDir, std::vector<ImportedFile>& outputs,
                          std::vector<std::string>& errors);

    /// Converts the CSV text of one table; `label` names the source in error lines.
    template <typename Table>
    static bool ImportTable(std::string_view label, std::string_view csvText, Table& table,
                            std::vector<std::string>& errors);

    /// Writes `outputs` into `outDir` (created when missing): every file goes to a temporary name
    /// first and is renamed into place only when all were written.
    static bool WriteAll(const std::filesystem::path& outDir, const std::vector<ImportedFile>& outputs,
                         std::vector<std::string>& errors);
};

}  // namespace tableimport
