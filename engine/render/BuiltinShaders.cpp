#include "engine/render/BuiltinShaders.h"

namespace engine::BuiltinShaders {

// All lighting happens in game (left-handed) world space; only uViewProj carries the flip into GL's
// right-handed clip space, so normals and the light direction need no conversion.

// Software GL pays for every varying and every instruction of a fragment, whatever a uniform says,
// so what a draw does not need is left out at compile time: MAP (a base map is sampled), SHADOWS
// (this draw receives the shadow map), VERTEX_COLOR (the mesh carries colours, as merged static
// geometry does) and FOG_MODE (0 off, 1 linear, 2 exponential, 3 squared).
// What changes from draw to draw (model matrix, base colour, emission) is a vertex-stage uniform:
// software GL binds the frame into a command list that takes a fresh copy of the whole fragment state
// (tens of KB) each time a fragment-stage uniform changes between two draws, and a frame of a thousand
// draws kept tens of MB alive that way. The colours reach the fragment as flat varyings, unchanged.
const char* const kMeshVertex = R"(
#ifndef FOG_MODE
#define FOG_MODE 0
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef VERTEX_COLOR
layout(location = 3) in vec3 aColor;
out vec3 vColor;
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
flat out vec4 vBaseColor;
flat out vec3 vEmission;
#ifdef MAP
uniform vec4 uBaseMapST;
out vec2 vUv;
#endif
#if FOG_MODE != 0
out vec3 vWorldPos;
#endif
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec3 vShadowPos;
#endif
#ifdef CRACK
out vec3 vObjectPos;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#if FOG_MODE != 0
    vWorldPos = world.xyz;
#endif
#ifdef LIT
    vNormal = uNormalMatrix * aNormal;
#endif
#ifdef SHADOWS
    // The light's projection is orthographic (w = 1), so its texture coordinate is affine in world
    // space and interpolates exactly; the fragment only compares. The offset along the normal keeps
    // lit faces from shadowing themselves.
    vec3 offsetWorld = world.xyz + normalize(uNormalMatrix * aNormal) * uShadowNormalOffset;
    vShadowPos = (uLightViewProj * vec4(offsetWorld, 1.0)).xyz * 0.5 + 0.5;
#endif
#ifdef MAP
    vUv = aUv * uBaseMapST.xy + uBaseMapST.zw;
#endif
#ifdef CRACK
    vObjectPos = aPosition;
#endif
#ifdef VERTEX_COLOR
    vColor = aColor;
#endif
    vBaseColor = uBaseColor;
    vEmission = uEmission;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
#ifndef FOG_MODE
#define FOG_MODE 0
#endif
#ifdef MAP
in vec2 vUv;
uniform sampler2D uBaseMap;
#endif
#ifdef VERTEX_COLOR
in vec3 vColor;
#endif
#if FOG_MODE != 0
in vec3 vWorldPos;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
#endif
layout(location = 0) out vec4 fragColor;
flat in vec4 vBaseColor;
flat in vec3 vEmission;

#ifdef LIT
in vec3 vNormal;
uniform vec3 uLightDir;    // direction the light travels
uniform vec3 uLightColor;  // colour × intensity
uniform vec3 uAmbient;
#endif

#ifdef SHADOWS
in vec3 vShadowPos;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;

float ShadowFactor() {
    vec3 p = vShadowPos;
    bool inside = p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0;
    // The map's filter decides the taps: linear compares a 2 × 2 block (soft edge), nearest one texel.
    float lit = inside ? texture(uShadowMap, p) : 1.0;
    return mix(1.0, lit, uShadowStrength);
}
#endif

#ifdef CRACK
in vec3 vObjectPos;
uniform vec4 uBreakColor;
uniform float uSlider;

// Integer hashes: identical on desktop and ES drivers, unlike sin()-based ones.
uint Hash(uvec3 v) {
    uint h = v.x * 73856093u ^ v.y * 19349663u ^ v.z * 83492791u;
    h ^= h >> 16; h *= 0x7feb352du; h ^= h >> 15; h *= 0x846ca68bu; h ^= h >> 16;
    return h;
}
float Hash01(uvec3 v) { return float(Hash(v) >> 8) / 16777216.0; }
vec3 CellPoint(ivec3 cell) {
    uvec3 u = uvec3(cell + 1024);
    return vec3(cell) + vec3(Hash01(u), Hash01(u + 101u), Hash01(u + 211u)) * 0.8 + 0.1;
}

// Cracks follow the borders of Voronoi cells on the surface. Each border has its own threshold in
// 0..1, so a border shows once the slider passes it: the pattern only grows as the slider rises.
float CrackMask(vec3 p) {
    ivec3 base = ivec3(floor(p));
    vec3 nearest = vec3(0.0);
    ivec3 nearestCell = base;
    float best = 1e9;
    for (int z = -1; z <= 1; ++z) for (int y = -1; y <= 1; ++y) for (int x = -1; x <= 1; ++x) {
        ivec3 c = base + ivec3(x, y, z);
        vec3 q = CellPoint(c);
        float d = dot(q - p, q - p);
        if (d < best) { best = d; nearest = q; nearestCell = c; }
    }
    float mask = 0.0;
    float width = 0.035 + 0.045 * uSlider;
    for (int z = -1; z <= 1; ++z) for (int y = -1; y <= 1; ++y) for (int x = -1; x <= 1; ++x) {
        ivec3 c = nearestCell + ivec3(x, y, z);
        if (c == nearestCell) continue;
        vec3 q = CellPoint(c);
        vec3 axis = q - nearest;
        float edge = dot(0.5 * (nearest + q) - p, normalize(axis));
        // The pair's threshold is symmetric in its two cells, so both sides of a border agree.
        uvec3 pairKey = uvec3(nearestCell + 1024) + uvec3(c + 1024);
        float threshold = Hash01(pairKey * 3u + 7u) * 0.98 + 0.01;
        if (threshold < uSlider) mask = max(mask, 1.0 - smoothstep(width * 0.5, width, edge));
    }
    return mask;
}
#endif

void main() {
#ifdef MAP
    vec4 albedo = texture(uBaseMap, vUv) * vBaseColor;
#else
    vec4 albedo = vBaseColor;
#endif
#ifdef VERTEX_COLOR
    albedo.rgb *= vColor;
#endif
    vec3 color = albedo.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uLightDir), 0.0);
#ifdef SHADOWS
    float shadow = ndl > 0.0 ? ShadowFactor() : 1.0;
#else
    float shadow = 1.0;
#endif
    color = albedo.rgb * (uAmbient + uLightColor * ndl * shadow);
#endif
#ifdef CRACK
    float crack = CrackMask(vObjectPos * 6.0);
    color = mix(color, uBreakColor.rgb, crack);
#endif
    color += vEmission;
#if FOG_MODE != 0
    float dist = distance(vWorldPos, uCameraPos);
#if FOG_MODE == 1
    float f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float f = exp(-uFogParams.z * dist);
#else
    float f = exp(-(uFogParams.z * dist) * (uFogParams.z * dist));
#endif
    color = mix(uFogColor, color, f);
#endif
#ifdef TRANSPARENT
    fragColor = vec4(color, albedo.a);
#else
    fragColor = vec4(color, 1.0);
#endif
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

const char* const kShadowFragment = R"(
void main() {}
)";

const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    // One triangle covering the screen, from the vertex id alone (no vertex buffer).
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 world = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = world.xyz / world.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDir;
layout(location = 0) out vec4 fragColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform float uSkyExponent;
void main() {
    float y = normalize(vDir).y;
    vec3 c = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(y, uSkyExponent))
                      : mix(uSkyHorizon, uSkyBottom, pow(-y, uSkyExponent));
    fragColor = vec4(c, 1.0);
}
)";

// The reduced-size scene picture onto the window: one triangle over the screen sampling it, the
// texture's filter deciding sharp blocks or smooth steps.
const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorldPos = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uRoundDots;  // 1: no texture, draw a soft disc
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
#ifdef SCENE_DEPTH
// Drawn into a larger picture than the scene was: hidden where the scene's depth, read at the
// scene texel this pixel was stretched from, is nearer.
uniform sampler2D uSceneDepth;
uniform vec2 uSceneScale;  // scene texels per pixel drawn into
uniform ivec2 uSceneMax;   // the scene's last texel
#endif
void main() {
#ifdef SCENE_DEPTH
    float sceneZ = texelFetch(uSceneDepth, min(ivec2(gl_FragCoord.xy * uSceneScale), uSceneMax), 0).r;
    // The scene texel's centre lies up to half a texel away from this pixel: a surface the text
    // lies on reaches it that much nearer or farther, so the text's own slope over that distance
    // is allowed, and a little more for the 24 bits the scene's depth is kept in.
    float slope = (abs(dFdx(gl_FragCoord.z)) + abs(dFdy(gl_FragCoord.z))) * 0.5 / min(uSceneScale.x, uSceneScale.y);
    if (gl_FragCoord.z > sceneZ + slope + 1.0e-6) discard;
#endif
    vec4 c = vColor;
    if (uRoundDots == 1) {
        float r = length(vUv - 0.5) * 2.0;
        c.a *= 1.0 - smoothstep(0.6, 1.0, r);
    } else {
        c *= texture(uTexture, vUv);
    }
    float dist = distance(vWorldPos, uCameraPos);
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * dist);
    else if (uFogMode == 3) f = exp(-(uFogParams.z * dist) * (uFogParams.z * dist));
    fragColor = vec4(mix(uFogColor, c.rgb, f), c.a);
}
)";

}  // namespace engine::BuiltinShaders
