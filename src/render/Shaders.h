/*
 * Holds GLSL 3.30 core sources as raw strings for the scene, its shadow lookup, the sky, the
 * stretch into the window and the interface. Vertex outputs meet fragment inputs by name and type,
 * so renaming one means renaming it in every partner. The lit fragment source compiles into
 * variants through GLOSSY, NORMAL_MAP and UNTEXTURED, whose defines have to come after the
 * #version line. Opaque lit surfaces store their glow in the picture's alpha, which the plain
 * stretch passes along and the tinted one replaces with 1.
 */
#pragma once

// GLSL sources of the window's programs.
namespace render::shaders {

// The ambient term blends by the normal's height: n.y of 1 takes the sky's colour, -1 the
// ground's, 0 half of each. A lamp fades with the square of its remaining range: with a range of
// 10, a vertex 5 away gets 0.5 * 0.5 = 0.25 of it, and one at 10 or beyond gets none. uPointCount
// must not exceed 4, the size of both arrays, and each range must be above zero because it
// divides. vLight leaves in clip space; Shadow in kLitFragment does the divide.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
out vec3 vAmbient;
// Light that changes slowly over a surface (the sky's and the ground's, lamps) is gathered per vertex;
// the sun, its highlight and its shadow stay per pixel.
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uNormalMat) * aNormal;
    vec3 n = normalize(vNormal);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - w.xyz;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att;
    }
    vAmbient = light;
    vUv = aUv;
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// Points outside the shadow map count as lit. The shadow bias grows from 0.0015 on faces square to
// the sun to 0.0055 on grazing ones, against surfaces shadowing themselves. Back faces flip their
// normal before the normal map bends it, so both sides of a sheet are lit. Fog follows the squared
// distance: 100 units at density 0.01 gives 1 - exp(-1), about 0.63. Alpha has two meanings, split
// at 0.999: below it, opacity; from there up, 1 minus the glow. An emission peaking at 0.8 without
// fog glows 0.5 and so writes 0.5.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
in vec3 vAmbient;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec2 uTexOffset;
uniform sampler2D uBumpMap;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec3 uSunDir;      // direction the light travels
uniform vec3 uSunColor;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEmission;    // lamps: light of their own, unshaded
#ifdef GLOSSY
uniform float uGloss;      // 0 matt (the default look) to 1 lacquer and glass
uniform vec3 uSkyZenith;
uniform vec3 uGroundAmbient;
#endif

#ifdef NORMAL_MAP
// Normal map without stored tangents: the tangent frame comes from screen-space derivatives.
vec3 PerturbNormal(vec3 n, vec3 p, vec2 uv) {
    vec3 dp1 = dFdx(p), dp2 = dFdy(p);
    vec2 du1 = dFdx(uv), du2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 t = dp2perp * du1.x + dp1perp * du2.x;
    vec3 b = dp2perp * du1.y + dp1perp * du2.y;
    float invmax = inversesqrt(max(dot(t, t), dot(b, b)) + 1e-12);
    vec3 m = texture(uBumpMap, uv).xyz * 2.0 - 1.0;
    return normalize(mat3(t * invmax, b * invmax, n) * m);
}
#endif

float Shadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.004 * (1.0 - abs(dot(n, uSunDir)));
    // One comparison with linear filtering: a 2x2 soft edge at the cost of one tap.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

void main() {
    vec2 uv = vUv + uTexOffset;
#ifdef UNTEXTURED
    vec4 base = uColor;
#else
    vec4 base = texture(uMainTex, uv) * uColor;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef NORMAL_MAP
    // A program of its own: the software renderer pays for the derivatives even behind a branch.
    n = PerturbNormal(n, vWorld, uv);
#endif
    vec3 toLight = -uSunDir;
    vec3 toEye = uCameraPos - vWorld;
    float eyeDist = length(toEye);
    float diff = max(dot(n, toLight), 0.0);
    vec3 view = toEye / max(eyeDist, 1e-4);
    float h = max(dot(n, normalize(toLight + view)), 0.0);
#ifdef GLOSSY
    float spec = pow(h, mix(32.0, 180.0, uGloss)) * mix(0.25, 1.6, uGloss);
#else
    // The matt highlight's power of 32 by squaring: five multiplies, no logarithm and exponential.
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    float spec = h * 0.25;
#endif
    float sh = Shadow(n);
    vec3 c = base.rgb * (vAmbient + uSunColor * (diff + spec) * sh);
#ifdef GLOSSY
    // Glossy finishes mirror the sky, most at grazing angles.
    vec3 r = reflect(-view, n);
    vec3 env = r.y >= 0.0 ? mix(uFogColor, uSkyZenith, sqrt(r.y)) : uGroundAmbient * 1.3;
    float fres = pow(1.0 - max(dot(n, view), 0.0), 3.0);
    c = mix(c, env * (0.35 + 0.65 * sh), clamp((0.05 + 0.55 * fres) * uGloss, 0.0, 1.0));
#endif
    c += uEmission;
    float fd = eyeDist * uFogDensity;
    float fogged = clamp(1.0 - exp(-fd * fd), 0.0, 1.0);
    // An opaque surface's alpha carries its glow for the bloom (1: none); see-through ones keep theirs.
    float glow = clamp(max(uEmission.r, max(uEmission.g, uEmission.b)) - 0.3, 0.0, 0.9) * (1.0 - fogged);
    fragColor = vec4(mix(c, uFogColor, fogged), base.a < 0.999 ? base.a : 1.0 - glow);
}
)";

// The low-quality path: light, fog and point lights per vertex, one texture read per pixel.
inline constexpr const char* kSimpleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMat;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform float uFogDensity;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
out vec2 vUv;
out vec3 vLight;
out float vFog;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(uNormalMat) * aNormal);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, -uSunDir), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - w.xyz;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att;
    }
    vLight = light;
    vUv = aUv;
    float fd = length(uCameraPos - w.xyz) * uFogDensity;
    vFog = clamp(1.0 - exp(-fd * fd), 0.0, 1.0);
    gl_Position = uViewProj * w;
}
)";

// vLight already holds the sun, the ambient light and the lamps, so one product shades the pixel;
// there is no shadow or highlight on this path. The emission is added after that product, which
// keeps a lamp bright in the dark, but before the fog, so it still fades with distance. Alpha
// stays plain opacity: unlike kLitFragment, an emissive surface leaves no glow mask here.
inline constexpr const char* kSimpleFragment = R"(#version 330 core
in vec2 vUv;
in vec3 vLight;
in float vFog;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec2 uTexOffset;
uniform vec3 uFogColor;
uniform vec3 uEmission;
void main() {
    vec4 base = texture(uMainTex, vUv + uTexOffset) * uColor;
    fragColor = vec4(mix(base.rgb * vLight + uEmission, uFogColor, vFog), base.a);
}
)";

// Reads only the position, at the same location 0 as the lit programs, so vertex arrays laid out
// for them can be drawn with it unchanged.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
)";

// With no colour output, the depth that rasterisation produces is the only result. The empty main
// is still needed because ShaderProgram::Build compiles a fragment source for every program.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Full-screen sky: a gradient by view height, drawn behind everything.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat3 uInvViewRot;  // camera space to world, rotation only
uniform vec2 uTanHalf;     // tangents of the half field of view, x and y
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    // The view ray is linear across the screen, so it is made per vertex and only normalised per pixel.
    vDir = uInvViewRot * vec3(p * uTanHalf, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root lifts the zenith colour quickly: at y = 0.25 the blend is already half. Below
// the horizon the ground colour is complete at y = -0.25. The two noise weights add up to 1, so n
// stays within 0..1; 0.52 is clear sky, 0.78 full cover, and even that lets 15% of the sky
// through. Adding 0.08 to dc.z keeps the divisor off zero near the horizon. The sun is added after
// the clouds, so they do not hide it; its disc is full within about 1.4 degrees and gone by 2.
// Alpha 1 means no glow.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDir;
out vec4 fragColor;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
uniform vec3 uSunDir;  // direction the sunlight travels
uniform mat3 uCloudFrame;  // world to the clouds' own frame, whose z is up (the clouds turn with it)
uniform float uCloudLight;  // 1 by day; clouds go grey at night
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec3 d = normalize(vDir);
    float y = d.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, sqrt(y)) : mix(uHorizon, uGround, min(-y * 4.0, 1.0));
    if (y > 0.0) {
        // Clouds: two octaves of noise on a plane overhead, thinning towards the horizon.
        vec3 dc = uCloudFrame * d;
        vec2 p = vec2(dc.x, -dc.y) / (dc.z + 0.08) * 1.6;
        float n = Noise(p) * 0.65 + Noise(p * 2.7 + 3.1) * 0.35;
        float cover = smoothstep(0.52, 0.78, n) * smoothstep(0.0, 0.25, y);
        c = mix(c, vec3(0.97, 0.97, 1.0) * uCloudLight, cover * 0.85);
        // The sun: a bright disc in a soft glow.
        float s = max(dot(d, -uSunDir), 0.0);
        c += vec3(1.0, 0.9, 0.7) * (pow(s, 12.0) * 0.25 + smoothstep(0.9994, 0.9997, s) * 1.5);
    }
    fragColor = vec4(c, 1.0);
}
)";

// The 3D picture drawn at the render scale, stretched over the window.
// The 3D picture into the window: a rectangle (uRect, window fractions x0, y0, x1, y1) of two triangles.
inline constexpr const char* kStretchVertex = R"(#version 330 core
uniform vec4 uRect;
out vec2 vUv;
void main() {
    const vec2 corner[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
    vec2 p = mix(uRect.xy, uRect.zw, corner[gl_VertexID]);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With black dims of the interface over the picture folded in (uMul 1: none). A plain product of all
// four channels (the alpha, the picture's glow mask, goes along): the software renderer's span path
// took red from blue where the alpha was written as a constant.
inline constexpr const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uPicture;
uniform vec3 uMul;
void main() { fragColor = texture(uPicture, vUv) * vec4(uMul, 1.0); }
)";

// With any dims folded in.
inline constexpr const char* kStretchTintedFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uPicture;
uniform vec3 uMul;
uniform vec3 uAdd;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb * uMul + uAdd, 1.0); }
)";

// Positions are in the units of uScreen with the origin at the bottom left, since y is not
// flipped: on a 1280 wide screen, x = 320 lands at -0.5. With w fixed at 1, uDepth is a normalised
// device depth from -1 to 1, whereas uLabelDepth in the label programs is compared with a 0 to 1
// depth texture. Under GL's default depth range, 0.5 here is 0.75 there.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uDepth;  // world-space labels: their depth in the scene
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

// Texture and vertex colour multiply in all four channels, so a texel with alpha 0.5 under a
// colour with alpha 0.5 comes out at 0.25.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Gives the same result as kUiFragment with a plain white texture, but without the texture read.
// The corners' colours are interpolated, so giving them different values draws a gradient.
inline constexpr const char* kUiFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Labels placed in the world: hidden where the scene (its depth over the window) is nearer.
inline constexpr const char* kUiLabelFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform sampler2D uSceneDepth;
uniform vec2 uScreen;
uniform float uLabelDepth;
void main() {
    if (uLabelDepth > texture(uSceneDepth, gl_FragCoord.xy / uScreen).r) discard;
    fragColor = texture(uTex, vUv) * vColor;
}
)";

// The same depth test as kUiLabelFragment, for shapes without a texture; change the two together
// or a label's panel and its text may be hidden differently. The lookup goes by window fraction,
// so the depth texture may be smaller than the window: pixel 640.5 of 1280 reads texel 320 of 640.
// The comparison is strict, so a label at the scene's own depth stays visible: at 0.9 it is
// dropped behind a surface at 0.8 and kept in front of a background at 1.
inline constexpr const char* kUiLabelFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uSceneDepth;
uniform vec2 uScreen;
uniform float uLabelDepth;
void main() {
    if (uLabelDepth > texture(uSceneDepth, gl_FragCoord.xy / uScreen).r) discard;
    fragColor = vColor;
}
)";

}  // namespace render::shaders
