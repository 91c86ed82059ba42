#pragma once
// Built-in shapes, sized like the editor primitives the game's scenes were laid out with.

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

/// Every shape is centred on its origin, with outward unit normals and clockwise (left-handed) fronts.
class MeshPrimitives {
public:
    /// 1 × 1 × 1 box, 24 vertices so each face has flat normals.
    static std::unique_ptr<Mesh> Cube();
    /// Diameter 1; `segments` around (at least 3), `rings` from pole to pole (at least 2).
    static std::unique_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
    /// Along +Y: total height 2, radius 0.5 (two hemispheres joined by a tube of height 1).
    static std::unique_ptr<Mesh> Capsule(int segments = 24, int hemisphereRings = 8);
    /// Along +Y: height 2, radius 0.5, with flat caps.
    static std::unique_ptr<Mesh> Cylinder(int segments = 24);
    /// 10 × 10 in the XZ plane facing +Y, split into `divisions` × `divisions` cells.
    static std::unique_ptr<Mesh> Plane(int divisions = 10);
    /// 1 × 1 in the XY plane, facing -Z (towards a camera looking along +Z).
    static std::unique_ptr<Mesh> Quad();
};

}  // namespace engine
