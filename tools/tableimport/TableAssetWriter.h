#pragma once
// Writes a configuration table as the data asset the game loads:
//   {"$type":"EggConfig_SO","list":[{row},{row}]}
// one row per line, fields by name in declaration order, floats as shortest round-trip text,
// colours as [r,g,b,a], enums by member name.

#include <string>
#include <string_view>
#include <vector>

#include "game/state/JsonTextWriter.h"
#include "game/state/RecordJsonWriter.h"

namespace tableimport {

/// The asset text of a table of type `Table`.
class TableAssetWriter {
public:
    /// `problems` receives values with no JSON form (written as null).
    template <typename Table>
    static std::string Write(const Table& table, std::vector<std::string>& problems) {
        game::JsonTextWriter out;
        game::RecordJsonWriter writer(out, game::EnumStyle::MemberName, &problems);
        out.BeginObject();
        out.Newline(2);
        out.Key("$type");
        out.String(Table::assetTypeName);
        out.Newline(2);
        out.Key("list");
        out.BeginArray();
        for (size_t i = 0; i < table.list.size(); ++i) {
            out.Newline(4);
            game::FieldPath row{nullptr, {}, i};
            writer.WriteRecord(table.list[i], &row);
        }
        out.Newline(2);
        out.EndArray();
        out.Newline(0);
        out.EndObject();
        return out.Take() + "\n";
    }
};

}  // namespace tableimport
