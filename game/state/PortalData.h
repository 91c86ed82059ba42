#pragma once
// Lock state of one checkpoint portal, keyed by the portal's name.

#include <string>

#include "engine/core/Fields.h"

namespace game {

/// Lock state of the checkpoint portals named `portalName`.
struct PortalData {
    std::string portalName;  ///< matches the portalName of a checkpoint portal in the scene
    bool isLock = false;     ///< the portal is still locked

    /// Lists the persisted fields in declaration order.
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("portalName", &PortalData::portalName);
        v.Field("isLock", &PortalData::isLock);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<PortalData>& f) { VisitFields(f); }
};

}  // namespace game
