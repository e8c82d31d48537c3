/*
 * Shades camera-facing puffs and streaks, fading ground quads, and a chain of bright pass, blur
 * and add. The picture's alpha is an inverted glow mask that links them: additive particles put
 * out an alpha meant to lower it, and the bright pass keeps colour in proportion to one minus it.
 * Particle and mark vertex stages work out fog once per vertex and hand it on. Attribute locations
 * and uniform names must match the code that feeds them.
 */
#pragma once

// GLSL sources of the effects: particles, ground marks and the bloom passes.
namespace render::shaders {

// One instance per particle: a puff facing the camera, or a streak along the particle's path.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;   // -1..1
layout(location = 1) in vec4 iPosSize;  // centre (the streak's head) and half size
layout(location = 2) in vec4 iColor;    // colour and opacity at the particle's age
layout(location = 3) in vec3 iTrail;    // streaks: from the head back to the tail
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamPos;
uniform float uFogDensity;
uniform int uStreaks;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
void main() {
    vec3 p = iPosSize.xyz;
    // Close to the lens a puff would fill the screen: it thins out and shrinks instead, and one that
    // has faded away entirely is moved off the screen, so it costs no pixels.
    float dist = length(uCamPos - p);
    float near = smoothstep(1.0, 4.0, dist);
    float s = iPosSize.w * (0.4 + 0.6 * near);
    vec3 w;
    if (uStreaks == 1) {
        vec3 side = cross(iTrail, uCamPos - p);
        float l = length(side);
        side = l > 1e-6 ? side / l : uCamRight;
        w = p + iTrail * (0.5 - 0.5 * aCorner.y) + side * (aCorner.x * s);
    } else {
        // Drawn a little towards the eye, so a puff on the road is not cut off where it meets it.
        w = p + (uCamRight * aCorner.x + uCamUp * aCorner.y) * s + normalize(uCamPos - p) * s;
    }
    vCorner = aCorner;
    vColor = iColor;
    vColor.a *= near;
    float fd = dist * uFogDensity;
    vFog = clamp(1.0 - exp(-fd * fd), 0.0, 1.0);
    gl_Position = vColor.a < 0.004 ? vec4(2.0, 2.0, 2.0, 1.0) : uViewProj * vec4(w, 1.0);
}
)";

// A puff's opacity falls as (1 - r2) squared: halfway out r2 is 0.25 and opacity 0.5625, reaching
// 0 at the rim without a hard edge. Additive colour is multiplied by opacity here and fades to
// black in fog, since adding the fog colour would brighten the haze; the other branch leaves the
// multiplication to the blend.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
uniform int uStreaks;
uniform int uAdditive;
uniform vec3 uFogColor;
void main() {
    float a;
    vec3 c = vColor.rgb;
    if (uStreaks == 1) {
        a = 1.0 - abs(vCorner.x);
    } else {
        float r2 = dot(vCorner, vCorner);
        if (r2 > 1.0) discard;
        a = (1.0 - r2) * (1.0 - r2);
        c *= 0.8 + 0.2 * vCorner.y;  // lit from above
    }
    a *= vColor.a;
    if (uAdditive == 1)
        fragColor = vec4(c * a * (1.0 - vFog), a * 0.8 * (1.0 - vFog));
    else
        fragColor = vec4(mix(c, uFogColor, vFog), a);
}
)";

// With a capacity of 100, a quad of age 75 or less keeps its full opacity, age 90 gives 10 / 25 =
// 0.4, and age 100 gives 0. Age is a difference of serials, so the ring's wrap-around needs no
// special case.
inline constexpr const char* kMarkVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aMark;  // opacity, the quad's serial
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform float uFogDensity;
uniform float uHead;      // the serial the next quad gets
uniform float uCapacity;  // quads in the ring
out float vAlpha;
out float vFog;
void main() {
    // The oldest quarter of the ring fades, so a mark about to be reused has gone.
    float age = uHead - aMark.y;
    vAlpha = aMark.x * clamp((uCapacity - age) / (uCapacity * 0.25), 0.0, 1.0);
    float fd = length(uCamPos - aPos) * uFogDensity;
    vFog = clamp(1.0 - exp(-fd * fd), 0.0, 1.0);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fog takes away opacity instead of mixing in a fog colour, so a distant mark gives way to the
// ground beneath it.
inline constexpr const char* kMarkFragment = R"(#version 330 core
in float vAlpha;
in float vFog;
out vec4 fragColor;
uniform vec3 uColor;
void main() { fragColor = vec4(uColor, vAlpha * (1.0 - vFog)); }
)";

// Bloom: the glowing parts of the picture (its alpha below 1) at a quarter of its size, blurred across
// and then down, and added back onto the picture.
inline constexpr const char* kBloomVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each tap lies where four texels meet, so it averages a 2x2 block, provided the picture is
// sampled with linear filtering. The maximum is taken per channel, so red and blue may come from
// different taps.
inline constexpr const char* kBloomBrightFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uPicture;
uniform vec2 uTexel;  // one texel of the full picture
vec3 Glow(vec2 uv) {
    vec4 c = texture(uPicture, uv);
    return c.rgb * (1.0 - c.a);
}
void main() {
    // Four filtered taps cover the 4x4 texels this one stands for, so small lamps do not flicker; the
    // brightest of them is kept, so a lamp a few pixels wide is not averaged away.
    vec3 g = max(max(Glow(vUv + uTexel * vec2(-1.0, -1.0)), Glow(vUv + uTexel * vec2(1.0, -1.0))),
                 max(Glow(vUv + uTexel * vec2(-1.0, 1.0)), Glow(vUv + uTexel * vec2(1.0, 1.0))));
    fragColor = vec4(g, 1.0);
}
)";

// Alpha is 0 so that adding this onto the picture leaves its alpha as it was.
inline constexpr const char* kBloomAddFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uPicture;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb * 2.5, 0.0); }
)";

// The weights sum to about 1, which keeps the brightness. An offset of 1.3333 reads two thirds of
// the first neighbour and one third of the second, so 0.3529 splits into 0.2353 and 0.1176; this
// too needs linear filtering.
inline constexpr const char* kBloomBlurFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uPicture;
uniform vec2 uStep;  // one texel across or down
void main() {
    // Five taps of a Gaussian as three filtered reads.
    vec3 c = texture(uPicture, vUv).rgb * 0.2941;
    c += texture(uPicture, vUv + uStep * 1.3333).rgb * 0.3529;
    c += texture(uPicture, vUv - uStep * 1.3333).rgb * 0.3529;
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace render::shaders
