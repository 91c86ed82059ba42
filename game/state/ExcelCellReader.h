#pragma once
// Fills one table row from its cell texts through ExcelTypeConvertTool, one converter per field
// type, in the row type's column order. A converter that throws, or that only logs an error (a
// colour or vector cell), makes the cell an import error naming its column.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ExcelConvertError.h"
#include "ExcelTypeConvertTool.h"
#include "ExcelableConfig.h"
#include "RecordTraits.h"
#include "engine/core/Debug.h"

namespace GameConfig {

/// Converts the cells of `row` into `into`, field by field.
template <typename Row>
class ExcelCellReader {
public:
    ExcelCellReader(const ExcelRow& cells, Row& into) : cells_(cells), into_(into) {}

    /// Called by Row::VisitFields for each column in order.
    template <typename M, typename C>
    void Field(std::string_view name, M C::*member) {
        static const std::string empty;
        const std::string& cell = next_ < cells_.size() ? cells_[next_] : empty;
        ++next_;
        ErrorWatch watch;
        try {
            into_.*member = Convert<M>(cell);
        } catch (const ExcelConvertError& error) {
            throw ExcelConvertError(std::string(name), error.what());
        }
        if (!watch.firstError.empty()) throw ExcelConvertError(std::string(name), watch.firstError);
    }

    /// The converter of each supported field type.
    template <typename M>
    static M Convert(const std::string& cell) {
        if constexpr (std::is_enum_v<M>) {
            return ExcelTypeConvertTool::ConvertEnumType<M>(cell);
        } else if constexpr (std::is_same_v<M, engine::Color>) {
            return ExcelTypeConvertTool::CovertColorType(cell);
        } else if constexpr (std::is_same_v<M, engine::Vector2>) {
            return ExcelTypeConvertTool::CovertVector2Type(cell);
        } else if constexpr (std::is_same_v<M, engine::Vector3>) {
            return ExcelTypeConvertTool::CovertVector3Type(cell);
        } else if constexpr (game::IsVector<M>::value) {
            return ExcelTypeConvertTool::ConvertListType<typename M::value_type>(cell);
        } else {
            return ExcelTypeConvertTool::ConvertBaseType<M>(cell);
        }
    }

private:
    // Catches the error lines the lenient converters log while one cell converts.
    struct ErrorWatch : engine::LogSink {
        ErrorWatch() { engine::Debug::AddSink(this); }
        ~ErrorWatch() override { engine::Debug::RemoveSink(this); }
        ErrorWatch(const ErrorWatch&) = delete;
        ErrorWatch& operator=(const ErrorWatch&) = delete;
        void Write(engine::LogLevel level, std::string_view text) override {
            if (level == engine::LogLevel::Error && firstError.empty()) firstError = std::string(text);
        }
        std::string firstError;
    };

    const ExcelRow& cells_;
    Row& into_;
    size_t next_ = 0;
};

namespace excel_detail {
struct ColumnNameCollector {
    std::vector<std::string> names;
    template <typename M, typename C>
    void Field(std::string_view name, M C::*) {
        names.emplace_back(name);
    }
};
}  // namespace excel_detail

/// Column names of `Row`, in order.
template <typename Row>
std::vector<std::string> ExcelColumnNames() {
    excel_detail::ColumnNameCollector collector;
    Row::VisitFields(collector);
    return collector.names;
}

}  // namespace GameConfig
