#pragma once
// Where a value sits in a record ("bagData.bagItemList[2].num"), built on the stack while a
// record is read or written and turned into text only when something is reported.

#include <string>
#include <string_view>

namespace game {

/// One step of a field path: a field name, or a list index when `name` is empty.
struct FieldPath {
    const FieldPath* parent = nullptr;
    std::string_view name;
    size_t index = 0;

    /// "characterData.currentSkinIdx", "bagData.bagItemList[2]"; "(root)" for no path.
    static std::string ToString(const FieldPath* path);
};

}  // namespace game
