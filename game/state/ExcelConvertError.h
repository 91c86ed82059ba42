#pragma once
// The conversion error a spreadsheet cell raises to the table importer. Only the import throws
// it; the running game never converts cells.

#include <stdexcept>
#include <string>

namespace GameConfig {

/// A cell text that does not convert; `column` is filled in once the row knows it.
class ExcelConvertError : public std::runtime_error {
public:
    explicit ExcelConvertError(const std::string& message) : std::runtime_error(message) {}
    ExcelConvertError(std::string column, const std::string& message)
        : std::runtime_error(message), column(std::move(column)) {}
    std::string column;
};

}  // namespace GameConfig
