#pragma once
// Parsing JSON text that came from outside the program (settings, scene and prefab files, data
// assets, the mixer file). Nesting is capped: a file nested many thousand levels deep would
// otherwise overflow the stack in the first recursive pass over the document (a copy, a field
// reader), long after the parse itself succeeded.

#include <string>
#include <string_view>

#include "Fields.h"

namespace engine {

/// Deepest nesting of arrays and objects any reader of outside JSON accepts. Real files of the
/// game stay under 20 levels.
inline constexpr int kMaxJsonDepth = 256;

/// Parses `text` into `out`. False when it is not one JSON value or nests deeper than
/// kMaxJsonDepth; then `error` says why (with the byte offset) and `out` is left as it was.
bool ParseJsonText(std::string_view text, Json& out, std::string& error);

/// The error every depth-limited reader gives for `text` nested too deep, with the byte offset of
/// the first bracket past the limit.
std::string JsonTooDeepError(std::string_view text);

}  // namespace engine
