#pragma once
// Base of everything loaded by resource path (textures, meshes, clips, prefabs, data assets).

#include <string>

namespace engine {

/// Shared, immutable after loading; held through std::shared_ptr. `path` is the resource path
/// without extension ("Config/EggConfig").
class Asset {
public:
    virtual ~Asset() = default;
    std::string path;
};

}  // namespace engine
