#pragma once
// The shared body of the five configuration tables: one ordered list of rows.

#include <any>
#include <span>
#include <vector>

#include "ExcelCellReader.h"
#include "ExcelableConfig.h"
#include "engine/core/Debug.h"

namespace GameConfig {

/// A table of `Row`s; a row's index is its configuration index.
template <typename Row>
class ExcelTable : public ExcelableConfig {
public:
    using RowType = Row;

    /// The rows, in configuration-index order; starts empty.
    std::vector<Row> list;

    /// Converts `row` (cells in column order; missing cells count as blank) and appends it.
    /// Throws ExcelConvertError naming the column of a bad cell; the list is then unchanged.
    void Init(const ExcelRow& row) override {
        Row converted{};
        ExcelCellReader<Row> reader(row, converted);
        Row::VisitFields(reader);
        list.push_back(std::move(converted));
    }

    /// Appends every element of `objects`, in order. An element of another type becomes an empty
    /// row, with a warning, so that the later rows keep their configuration indexes.
    void Init(std::span<const std::any> objects) override {
        for (size_t i = 0; i < objects.size(); ++i) {
            if (const Row* row = std::any_cast<Row>(&objects[i])) {
                list.push_back(*row);
            } else {
                engine::Debug::LogWarning(
                    "table {0}: element {1} is not a row of this table; an empty row keeps the later rows at their "
                    "indexes",
                    path, i);
                list.push_back(Row{});
            }
        }
    }

    /// The row at `idx`, or null when `idx` is outside the list.
    const Row* Find(int idx) const {
        return idx >= 0 && static_cast<size_t>(idx) < list.size() ? &list[static_cast<size_t>(idx)] : nullptr;
    }
};

}  // namespace GameConfig
