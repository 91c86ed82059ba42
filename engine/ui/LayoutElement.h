#pragma once
// Per-object overrides of the sizes a layout group uses (and the opt-out).

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

/// Values below 0 are "not set". Takes priority over the sizes the object's graphics report.
class LayoutElement final : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayoutValue = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;

    float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return priority; }
    bool ignoreLayout() const override { return ignoreLayoutValue; }

    static void Describe(Fields<LayoutElement>& f);
};

}  // namespace engine
