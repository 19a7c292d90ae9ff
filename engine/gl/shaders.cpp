/*
 * Holds the GLSL text of three shader pairs: lit instanced meshes, flat geometry and the sky
 * background. Within a pair the vertex outputs and the fragment inputs are tied together by name,
 * so a rename has to happen in both strings. Attribute locations are fixed in the text, and the
 * code that sets up the vertex arrays has to use the same numbers. The lit fragment text cannot be
 * compiled as it stands: LitFragment puts its first lines in front.
 */
#include "engine/gl/shaders.h"

namespace vt::gl::shaders {

// A mat4 attribute takes four locations, so iModel fills 4 to 7 and iColor starts at 8. The normal
// goes through the inverse transpose, which keeps it at right angles to the surface under uneven
// scale. iUv holds the offset in xy and the scale in zw: (0.5, 0, 0.5, 1) maps u from 0..1 to
// 0.5..1.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(iModel))) * aNormal;
    vUv = aUv * iUv.zw + iUv.xy;
    vColor = aColor * iColor;
    gl_Position = uViewProjection * world;
}
)";

// Light falls with the square of 1 - d / range: a quarter is left at half the range, nothing from
// the range on. The glow of windows is added after lighting, so uLit does not dim it, and before
// fog, so distance hides it. A cell is warm up to a pick of 0.42, cool up to 0.55 and dark above.
// uLampCount must not pass LAMPS, the size of both lamp arrays.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;       // 0: no picture, the texture is not sampled
uniform float uLit;          // 0 for unlit materials
uniform int uLightType;      // 0 none, 1 directional, 2 point or spot
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightPosition;
uniform float uLightRange;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uLampCount;
uniform vec4 uLamps[LAMPS];      // position, range
uniform vec3 uLampColors[LAMPS];
uniform int uWindows;            // 1: a building face with a grid of windows
uniform float uWindowLights;     // how brightly the lit windows shine
out vec4 fragColor;
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
// Windows on the walls of buildings: cells of 3.2 x 3.4 m, about half of them lit at night.
vec3 windowGlow(vec3 n) {
    if (uWindows != 1 || uWindowLights <= 0.0 || abs(n.y) > 0.5 || vWorld.y < 2.0) return vec3(0.0);
    float along = dot(vWorld.xz, normalize(vec2(-n.z, n.x)));
    vec2 cell = vec2(along / 3.2, vWorld.y / 3.4);
    vec2 f = fract(cell);
    if (f.x < 0.22 || f.x > 0.78 || f.y < 0.3 || f.y > 0.78) return vec3(0.0);
    float pick = hash(floor(cell) + floor(vWorld.xz * 0.02) * 17.0);
    if (pick > 0.55) return vec3(0.0);
    return mix(vec3(1.0, 0.78, 0.45), vec3(0.85, 0.9, 1.0), step(0.42, pick)) * uWindowLights;
}
void main() {
    vec4 base = vColor;
    if (uTextured == 1) base *= texture(uTexture, vUv);
#ifdef CUTOUT
    if (base.a < 0.5) discard;
#endif
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient * (0.75 + 0.25 * n.y);
    if (uLightType == 1) {
        light += uLightColor * max(dot(n, uLightDirection), 0.0);
    } else if (uLightType == 2) {
        vec3 toLight = uLightPosition - vWorld;
        float d = length(toLight);
        float fall = clamp(1.0 - d / max(uLightRange, 0.001), 0.0, 1.0);
        light += uLightColor * max(dot(n, toLight / max(d, 0.0001)), 0.0) * fall * fall;
    }
    // Street lamps and headlights: a soft pool of light, also on faces turned a little away.
    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLamps[i].xyz - vWorld;
        float d = length(toLamp);
        float fall = clamp(1.0 - d / max(uLamps[i].w, 0.001), 0.0, 1.0);
        light += uLampColors[i] * (0.35 + 0.65 * max(dot(n, toLamp / max(d, 0.0001)), 0.0)) * fall * fall;
    }
    vec3 color = mix(base.rgb, base.rgb * light, uLit) + windowGlow(n);
    float fog = 1.0 - exp(-uFogDensity * length(vWorld - uCameraPosition));
    fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), base.a);
}
)";

// GLSL wants the version directive ahead of all other code, so the defines go between it and the
// body. LAMPS comes from kMaxLamps, which keeps the array sizes in the shader equal to the C++
// limit.
std::string LitFragment(bool cutout) {
    // Only cut-out materials may drop fragments: a shader that can discard loses the early depth
    // test, and with it most of the savings on hidden surfaces.
    return std::string("#version 330 core\n") + (cutout ? "#define CUTOUT\n" : "") + "#define LAMPS " +
           std::to_string(kMaxLamps) + "\n" + kLitFragment;
}

// The space of the positions is whatever uMatrix expects; the UI passes an orthographic matrix and
// screen pixels.
const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly; // glyph coverage: the texture gives the alpha, the vertex the colour
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.a) : t * vColor;
}
)";

// Needs no vertex attributes: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that
// contains the whole clip square. Depth comes out as exactly 1, so over a buffer cleared to 1 the
// depth test must accept equal values.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane: drawn only where nothing else is
}
)";

// The view ray is found by taking the pixel back to the far plane, dividing by w and subtracting
// the camera. The gradient splits at the horizon because pow is undefined for a negative base. The
// sun's edge is a range of cosines: a uSunSize of 0.01 fades in from 0.99 to 0.994.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform vec4 uTint;
uniform float uExposure;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6)) : mix(uHorizon, uGround, pow(-h, 0.35));
    float s = max(dot(dir, uSunDirection), 0.0);
    color += uSunColor * (smoothstep(1.0 - uSunSize, 1.0 - uSunSize * 0.6, s) + pow(s, 12.0) * 0.25) * step(0.0, h + 0.02);
    // A grey tint of 0.5 leaves the sky as it is.
    color *= uTint.rgb * 2.0 * uExposure;
    fragColor = vec4(color, 1.0);
}
)";

} // namespace vt::gl::shaders
