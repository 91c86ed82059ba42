#pragma once
// Surface properties of a collider: friction and bounciness, and how two touching surfaces combine them.

#include <span>
#include <utility>

#include "engine/core/Fields.h"

namespace engine {

/// How the values of two touching colliders are combined. When the two differ, the one later in
/// this list wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

template <>
struct EnumNames<PhysicMaterialCombine> {
    static std::span<const std::pair<PhysicMaterialCombine, const char*>> Get() {
        static constexpr std::pair<PhysicMaterialCombine, const char*> names[] = {
            {PhysicMaterialCombine::Average, "Average"},
            {PhysicMaterialCombine::Minimum, "Minimum"},
            {PhysicMaterialCombine::Multiply, "Multiply"},
            {PhysicMaterialCombine::Maximum, "Maximum"}};
        return names;
    }
};

/// Plain record held by each collider (field "material" in scene files).
struct PhysicMaterial {
    /// Coulomb friction coefficient, 0 (ice) and up; 0.6 is a typical dry surface.
    float friction = 0.6f;
    /// 0 (no bounce) .. 1 (keeps all of the approach speed).
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    bool operator==(const PhysicMaterial&) const = default;

    /// The value two surfaces use together (friction or bounciness).
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

    static void Describe(Fields<PhysicMaterial>& f) {
        f.Field("friction", &PhysicMaterial::friction);
        f.Field("bounciness", &PhysicMaterial::bounciness);
        f.Field("frictionCombine", &PhysicMaterial::frictionCombine);
        f.Field("bounceCombine", &PhysicMaterial::bounceCombine);
    }
};

}  // namespace engine
