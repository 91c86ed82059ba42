#pragma once
// Base of the five configuration tables: a data asset that the table import fills from
// spreadsheet rows. The running game only reads the tables.

#include <any>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace GameConfig {

/// One spreadsheet data row: the cell texts in the row type's column order.
using ExcelRow = std::vector<std::string>;

/// A configuration table; both import entry points do nothing here.
class ExcelableConfig : public engine::Asset {
public:
    /// Fills the table from one data row (appends one row). Throws ExcelConvertError for a bad cell.
    virtual void Init(const ExcelRow& row) { (void)row; }
    /// Appends already converted row objects, in order.
    virtual void Init(std::span<const std::any> objects) { (void)objects; }
};

}  // namespace GameConfig
