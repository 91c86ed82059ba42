#include "AnimatorController.h"

namespace engine {

void FieldTraits<StateLoop>::Read(const Json& v, StateLoop& out, FieldReadContext& ctx) {
    if (v.is_boolean()) {
        out = v.get<bool>() ? StateLoop::Loop : StateLoop::Once;
        return;
    }
    if (v.is_string() && v.get<std::string>() == "FromClip") {
        out = StateLoop::FromClip;
        return;
    }
    ctx.Error("expected true, false or \"FromClip\" for a state's loop, found " + fields_detail::Describe(v));
}

}  // namespace engine
