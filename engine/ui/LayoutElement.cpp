#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutElement::Describe(Fields<LayoutElement>& f) {
    Behaviour::Describe(f);
    f.Field("ignoreLayout", &LayoutElement::ignoreLayoutValue);
    f.Field("minWidth", &LayoutElement::minWidth);
    f.Field("minHeight", &LayoutElement::minHeight);
    f.Field("preferredWidth", &LayoutElement::preferredWidth);
    f.Field("preferredHeight", &LayoutElement::preferredHeight);
    f.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    f.Field("flexibleHeight", &LayoutElement::flexibleHeight);
    f.Field("layoutPriority", &LayoutElement::priority);
}

}  // namespace engine
