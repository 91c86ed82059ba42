#include "AnimatorStateInfo.h"

#include "StateHash.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (shortNameHash == 0 && fullPathHash == 0) return false;
    const int hash = HashStateName(name);
    return hash == shortNameHash || hash == fullPathHash;
}

}  // namespace engine
