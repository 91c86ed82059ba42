#pragma once
// GLSL bodies of the built-in shaders (the version header is added by Shader::Create).
// Written in the subset shared by GLSL 3.30 core and GLSL ES 3.00.

namespace engine::BuiltinShaders {

/// Meshes: positions, normals, uvs. Variants by #define: LIT, CRACK (with LIT), TRANSPARENT, and per
/// draw MAP, SHADOWS (with LIT) and FOG_MODE 0..3.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Depth-only pass into the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// Full-screen sky gradient at the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;
/// Screen-space UI: pixels, uv, colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
/// World-space coloured quads (particles, world text) with fog.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace engine::BuiltinShaders
