#include "Portal.h"

#include "game/course/GradientDoor.h"

namespace game {

void Portal::Describe(engine::Fields<Portal>& f) {
    Behaviour::Describe(f);
    f.Field("portalName", &Portal::portalName);
    f.Field("isUnLock", &Portal::isUnLock);
    f.Field("portalPoint", &Portal::portalPoint);
    f.Field("unlockCoin", &Portal::unlockCoin);
    f.Field("gradientDoor", &Portal::gradientDoor);
}

}  // namespace game
