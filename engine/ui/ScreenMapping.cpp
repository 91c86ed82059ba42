#include "engine/ui/ScreenMapping.h"

#include "engine/core/Transform.h"

namespace engine {

ScreenMapping ScreenMapping::Of(const Transform& transform) {
    const Matrix4x4& m = transform.localToWorldMatrix();
    ScreenMapping s;
    s.origin = {m[3][0], m[3][1]};
    s.axisX = {m[0][0], m[0][1]};
    s.axisY = {m[1][0], m[1][1]};
    return s;
}

std::array<Vector2, 4> ScreenMapping::Quad(const Rect& r) const {
    return {Apply({r.x, r.y}), Apply({r.xMax(), r.y}), Apply({r.xMax(), r.yMax()}), Apply({r.x, r.yMax()})};
}

bool ScreenMapping::IsAxisAligned() const {
    constexpr float kEps = 1e-6f;
    return axisX.y > -kEps && axisX.y < kEps && axisY.x > -kEps && axisY.x < kEps && axisX.x > 0 && axisY.y > 0;
}

}  // namespace engine
