#pragma once

// GLSL sources of the window's programs.
namespace render::shaders {

inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uNormalMat) * aNormal;
    vUv = aUv;
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec2 uTexOffset;
uniform sampler2D uBumpMap;
uniform int uHasBump;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec3 uSunDir;      // direction the light travels
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
uniform float uGloss;      // 0 matt (the default look) to 1 lacquer and glass
uniform vec3 uEmission;    // lamps: light of their own, unshaded
uniform vec3 uSkyZenith;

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
    vec4 base = texture(uMainTex, uv) * uColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    if (uHasBump != 0) n = PerturbNormal(n, vWorld, uv);
    vec3 toLight = -uSunDir;
    vec3 view = normalize(uCameraPos - vWorld);
    float diff = max(dot(n, toLight), 0.0);
    float spec = pow(max(dot(n, normalize(toLight + view)), 0.0), mix(32.0, 180.0, uGloss)) *
                 mix(0.25, 1.6, uGloss);
    float sh = Shadow(n);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * (diff + spec) * sh;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - vWorld;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att;
    }
    vec3 c = base.rgb * light;
    if (uGloss > 0.0) {
        // Glossy finishes mirror the sky, most at grazing angles.
        vec3 r = reflect(-view, n);
        vec3 env = r.y >= 0.0 ? mix(uFogColor, uSkyZenith, sqrt(r.y)) : uGroundAmbient * 1.3;
        float fres = pow(1.0 - max(dot(n, view), 0.0), 3.0);
        c = mix(c, env * (0.35 + 0.65 * sh), clamp((0.05 + 0.55 * fres) * uGloss, 0.0, 1.0));
    }
    c += uEmission;
    float fd = length(uCameraPos - vWorld) * uFogDensity;
    float fog = 1.0 - exp(-fd * fd);
    fragColor = vec4(mix(c, uFogColor, clamp(fog, 0.0, 1.0)), base.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
)";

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

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDir;
out vec4 fragColor;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
void main() {
    float y = normalize(vDir).y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, sqrt(y)) : mix(uHorizon, uGround, min(-y * 4.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace render::shaders
