#include "Advertisement.h"

#include "AdStandIn.h"

namespace sdk {

Advertisement::Advertisement(AdKind kind, int64_t spaceId, uint64_t standInSerial, double expiresAt)
    : kind_(kind), spaceId_(spaceId), standInSerial_(standInSerial), expiresAt_(expiresAt) {}

// An advertisement outlives the engine that loaded it only as a dead handle.
bool Advertisement::IsValid() const {
    return AdStandIn::Exists() && AdStandIn::Current().Owns(*this) && AdStandIn::Current().IsValid(*this);
}

bool Advertisement::Show() {
    if (!AdStandIn::Exists() || !AdStandIn::Current().Owns(*this)) return false;
    return AdStandIn::Current().Show(*this);
}

void Advertisement::Destroy() {
    if (AdStandIn::Exists() && AdStandIn::Current().Owns(*this)) {
        AdStandIn::Current().Destroy(*this);
        return;
    }
    state_ = State::Destroyed;
}

}  // namespace sdk
