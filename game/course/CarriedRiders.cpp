/*
 * Keeps one list entry per rider and zeroes a rider's external speed when it leaves or the list is
 * cleared. Riders are found through ICarried but stored as Component references, hence the
 * dynamic_casts both ways.
 */
#include "CarriedRiders.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

ICarried* CarriedRiders::Board(engine::GameObject* hit) {
    ICarried* rider = hit ? hit->GetComponent<ICarried>() : nullptr;
    auto* component = dynamic_cast<engine::Component*>(rider);
    if (!component) return nullptr;
    const bool aboard = std::any_of(riders.begin(), riders.end(), [component](const auto& ref) { return ref.get() == component; });
    if (!aboard) riders.emplace_back(component);
    return rider;
}

bool CarriedRiders::Leave(engine::GameObject* hit) {
    ICarried* rider = hit ? hit->GetComponent<ICarried>() : nullptr;
    if (!rider) return false;
    rider->SetOutSideSpeed(engine::Vector3(0.0f));
    auto* component = dynamic_cast<engine::Component*>(rider);
    // Empty references go in the same sweep, since Count() would otherwise still include them.
    std::erase_if(riders, [component](const auto& ref) { return !ref || ref.get() == component; });
    return true;
}

void CarriedRiders::Clear() {
    for (const engine::Ref<engine::Component>& ref : riders)
        if (auto* rider = dynamic_cast<ICarried*>(ref.get())) rider->SetOutSideSpeed(engine::Vector3(0.0f));
    riders.clear();
}

}  // namespace game
