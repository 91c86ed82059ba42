#include "RigParts.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

std::vector<engine::Ref<engine::Transform>> RigChildrenOf(engine::Transform* root, std::string_view childName) {
    std::vector<engine::Ref<engine::Transform>> points;
    if (engine::Transform* holder = root ? root->Find(childName) : nullptr)
        for (int i = 0; i < holder->childCount(); ++i) points.emplace_back(holder->GetChild(i));
    return points;
}

engine::Transform* FindLiveBone(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    std::deque<engine::Transform*> queue{root};
    while (!queue.empty()) {
        engine::Transform* node = queue.front();
        queue.pop_front();
        for (int i = 0; i < node->childCount(); ++i) {
            engine::Transform* child = node->GetChild(i);
            if (child->gameObject()->IsDestroyRequested()) continue;
            if (child->gameObject()->name() == name) return child;
            queue.push_back(child);
        }
    }
    return nullptr;
}

}  // namespace game
