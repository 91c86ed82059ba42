#pragma once
// The one place that says which GLSL dialect the built-in shaders are compiled as.
// Shader bodies are written in the subset shared by GLSL 3.30 core and GLSL ES 3.00.

namespace engine {

#if defined(ENGINE_GLES)
/// Prepended to every shader body: ES 3.00 with default precisions.
inline constexpr const char* kGlslHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
#else
/// Prepended to every shader body: desktop GLSL 3.30 core.
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif

}  // namespace engine
