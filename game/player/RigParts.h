#pragma once
// Finding the parts of a character rig (the player's and the NPC runners'), shared by both controllers.

#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

/// The children of `root`'s direct child `childName`, in order (probe points); empty without it.
std::vector<engine::Ref<engine::Transform>> RigChildrenOf(engine::Transform* root, std::string_view childName);

/// Breadth-first search below `root` for an object named `name`, skipping objects whose destroy is
/// pending: a skin model being replaced stays until the end of the frame, and a shallower bone in it
/// would otherwise win over the new model's (and take the wing down with it).
engine::Transform* FindLiveBone(engine::Transform* root, std::string_view name);

}  // namespace game
