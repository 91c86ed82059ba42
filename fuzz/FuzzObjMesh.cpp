// OBJ meshes are asset files: a broken or hostile one must give no mesh (logged) or a mesh whose
// indices all name vertices it has.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
    std::unique_ptr<engine::Mesh> mesh =
        engine::ObjLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.obj");
    if (!mesh) return 0;
    const size_t vertices = mesh->vertices().size();
    for (uint32_t index : mesh->triangles())
        if (index >= vertices) __builtin_trap();
    return 0;
}
