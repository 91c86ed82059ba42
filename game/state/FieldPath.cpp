#include "FieldPath.h"

namespace game {

std::string FieldPath::ToString(const FieldPath* path) {
    if (!path) return "(root)";
    std::string head = path->parent ? ToString(path->parent) : std::string();
    if (path->name.empty()) return head + "[" + std::to_string(path->index) + "]";
    if (!head.empty()) head += '.';
    return head + std::string(path->name);
}

}  // namespace game
