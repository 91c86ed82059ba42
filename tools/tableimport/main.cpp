// tableimport: converts the CSV table sources into the table assets the game loads.
//
//   tableimport [--tables DIR] [--out DIR]
//
// Defaults: <assets>/Tables and <assets>/Resources/Config. Exit status 0 when every table was
// written, 1 when a table source has errors (nothing is written), 2 for a usage or file error.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TableImporter.h"
#include "engine/core/Debug.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: tableimport [--tables DIR] [--out DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path tables = std::filesystem::path(TABLEIMPORT_ASSET_DIR) / "Tables";
    std::filesystem::path out = std::filesystem::path(TABLEIMPORT_ASSET_DIR) / "Resources" / "Config";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--tables" || arg == "--out") && i + 1 < argc) {
            (arg == "--tables" ? tables : out) = argv[++i];
        } else {
            return Usage();
        }
    }
    // Converter log lines come back as cell errors with file, line and column.
    engine::Debug::SetConsoleEnabled(false);

    std::vector<tableimport::ImportedFile> outputs;
    std::vector<std::string> errors;
    if (!tableimport::TableImporter::ImportAll(tables, outputs, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
        std::fprintf(stderr, "tableimport: %zu error(s); nothing written\n", errors.size());
        return 1;
    }
    if (!tableimport::TableImporter::WriteAll(out, outputs, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
        return 2;
    }
    for (const auto& file : outputs) std::printf("wrote %s\n", (out / file.fileName).string().c_str());
    return 0;
}
