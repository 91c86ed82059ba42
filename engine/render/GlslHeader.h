#pragma once
// The one place that says which GLSL dialect the built-in shaders are compiled as.
// Shader bodies are written in the subset shared by GLSL 3.30 core and GLSL ES 3.00; the header
// follows the context the window made (GpuContext::IsEs).

namespace engine {

/// Prepended to every shader body on an ES 3.0 context: ES 3.00 with default precisions.
inline constexpr const char* kGlslEsHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
/// Prepended to every shader body on a desktop context: GLSL 3.30 core.
inline constexpr const char* kGlslCoreHeader = "#version 330 core\n";

}  // namespace engine
