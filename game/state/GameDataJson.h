#pragma once
// The save text of GameData: compact JSON, keys in declaration order, itemType as its number,
// floats as their shortest text that reads back to the same float.
//
// A NaN or infinite float has no JSON form. It is written as null and reported; reading null
// into a float keeps the value already in the record (the shipped live record's value on load),
// so one broken figure never costs the rest of the save.

#include <string>
#include <string_view>
#include <vector>

#include "GameData.h"

#include "JsonTextWriter.h"

namespace game {

/// Pure conversions between GameData and its save text. No store, no logging of their own.
class GameDataJson {
public:
    /// The compact save text. `problems` (optional) receives one line per value written as null.
    static std::string ToJsonText(const GameData& data, std::vector<std::string>* problems = nullptr);
    /// The same text into `out` (reset first), for a caller that reuses one writer for every save.
    static void WriteJsonText(const GameData& data, JsonTextWriter& out, std::vector<std::string>* problems = nullptr);

    /// Overwrites `into` from `text`: keys present replace their fields, missing keys keep them,
    /// unknown keys are ignored, values of the wrong type are skipped with a line in `problems`.
    /// Returns false, leaving `into` untouched, when `text` is not JSON or not a JSON object.
    static bool FromJsonText(std::string_view text, GameData& into, std::vector<std::string>& problems);
};

}  // namespace game
