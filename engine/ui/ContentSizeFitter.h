#pragma once
// Sizes its own rectangle to what its content asks for (a scroll view's content, a growing label).

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

template <>
struct EnumNames<FitMode> {
    static std::span<const std::pair<FitMode, const char*>> Get() {
        static const std::pair<FitMode, const char*> n[] = {{FitMode::Unconstrained, "Unconstrained"},
                                                            {FitMode::MinSize, "MinSize"},
                                                            {FitMode::PreferredSize, "PreferredSize"}};
        return n;
    }
};

/// The size on each fitted axis becomes the min or preferred size that the object's own layout
/// elements report (its layout group, its text), keeping the anchors.
class ContentSizeFitter final : public Behaviour, public ILayoutSelfController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    static void Describe(Fields<ContentSizeFitter>& f);
};

}  // namespace engine
