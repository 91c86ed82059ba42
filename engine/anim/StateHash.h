#pragma once
// The stable 32-bit hash behind Animator::StringToHash and AnimatorStateInfo::IsName.

#include <string_view>

namespace engine {

/// FNV-1a over the UTF-8 bytes of `name`, as a signed 32-bit number. Stable across runs and builds,
/// so hashes may be computed once (for example in a constructor) and compared forever.
int HashStateName(std::string_view name);

}  // namespace engine
