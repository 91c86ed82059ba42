#pragma once
// Wavefront OBJ text to a Mesh, converted from the format's right-handed space to game space.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

/// Reads positions, uvs, normals and polygon faces (triangulated as fans); groups and materials are
/// merged into one mesh. Bad lines are logged with their line number and skipped; a file with no
/// usable triangle gives null.
class ObjLoader {
public:
    /// Reads the file at `path`; null (after logging) when it cannot be read or holds no triangle.
    static std::unique_ptr<Mesh> Load(const std::string& path);
    /// Load, plus the coarser stand-ins found beside the file: "Name_LOD1.obj" drawn below 8 % of
    /// the screen's height, "Name_LOD2.obj" below 2.5 %, "Name_LOD3.obj" below 0.8 %. A missing
    /// level ends the chain; one that cannot be read is logged and ends it too.
    static std::unique_ptr<Mesh> LoadWithLods(const std::string& path);
    /// Parses OBJ text; `sourceName` names it in log lines and becomes the mesh name.
    static std::unique_ptr<Mesh> Parse(std::string_view text, std::string_view sourceName);
};

}  // namespace engine
