#pragma once
// Registration of the render module's component and asset kinds.

#include <memory>
#include <string>

namespace engine {

class Material;

/// Once at start-up, after RegisterAssetLoaders: the components MeshFilter, MeshRenderer, Camera,
/// Light, ParticleSystem, TextMesh and RenderEnvironment for scene files, and Resources loaders for
/// textures and sprites (".png", ".jpg"), meshes (".obj"), fonts (".ttf", ".ttc", ".otf") and
/// materials (".mat").
void RegisterRenderTypes();

/// Reads a material file (JSON):
///   {"shader": "Lit" | "Unlit" | "Transparent" | "Crackable", "color": [r, g, b, a],
///    "baseMap": "Textures/…", "floats": {"_Slider": 0}, "colors": {"_Break_Color": "#FF8800"},
///    "vectors": {"_BaseMap_ST": [1, 1, 0, 0]}, "textures": {"_Main_Texture": "Textures/Egg/…"}}
/// Every key is optional; an unknown key or a bad value fails the whole file (null, logged with
/// `sourceName`). Textures are resource paths.
std::shared_ptr<Material> ParseMaterialFile(const std::string& text, const std::string& sourceName);

}  // namespace engine
