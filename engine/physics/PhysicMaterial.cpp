#include "PhysicMaterial.h"

#include <algorithm>

namespace engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Average:
            return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return 0.5f * (a + b);
}

}  // namespace engine
