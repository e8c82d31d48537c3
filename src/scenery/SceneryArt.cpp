/*
 * Makes the scenery's textures and sounds by arithmetic and hands each out as one shared object.
 * Every getter keeps its result in a function-local static, so later calls return the same pointer
 * and a change made through it shows wherever it is used. Water and Lava pass a shading function
 * to Tiled; the sounds are deferred clips built by a lambda.
 */
#include "scenery/SceneryArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "scenery/AdvertPainter.h"

using namespace platform;

namespace {

constexpr float kTwoPi = 6.2831853f;

TexturePtr Tiled(const char* name, int size, std::function<Color(float, float)> shade) {
    // size and shade are captured by copy, so the painter can run after Tiled has returned.
    // Sampling at texel centres keeps the spacing even across the seam.
    auto t = Texture::Deferred(name, size, size, [size, shade](Texture& tex) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) tex.SetPixel(x, y, shade((x + 0.5f) / size, (y + 0.5f) / size));
    });
    t->repeat = true;
    return t;
}

// Waves made of whole periods across the tile, so the edges meet.
float Waves(float u, float v, int a, int b, float phase) {
    return std::sin(kTwoPi * (a * u + b * v) + phase);
}

}  // namespace

TexturePtr SceneryArt::Advert(int index) {
    static TexturePtr adverts[kAdvertCount];
    // In C++ the remainder keeps the sign, so one % could give a negative slot: -1 gives -1, then
    // 11 after adding 12. Index 14 gives 2.
    const int i = ((index % kAdvertCount) + kAdvertCount) % kAdvertCount;
    if (!adverts[i]) adverts[i] = AdvertPainter::Make(i);
    return adverts[i];
}

TexturePtr SceneryArt::SignBoard() {
    static TexturePtr tex = AdvertPainter::Sign();
    return tex;
}

TexturePtr SceneryArt::Water() {
    static TexturePtr tex = Tiled("Water", 64, [](float u, float v) {
        // The weights add up to 1, so w stays within -1 to 1 and crest below 1: at most 0.45 * 2.2
        // = 0.99, which keeps each colour channel under 1.
        const float w =
            0.5f * Waves(u, v, 2, 3, 0) + 0.3f * Waves(u, v, -3, 5, 1.3f) + 0.2f * Waves(u, v, 5, -1, 2);
        const float crest = std::max(0.0f, w - 0.55f) * 2.2f;  // bright ridges where the waves meet
        return Color(0.1f + 0.5f * crest, 0.38f + 0.45f * crest + 0.05f * w, 0.78f + 0.2f * crest, 0.85f);
    });
    return tex;
}

TexturePtr SceneryArt::Lava() {
    static TexturePtr tex = Tiled("Lava", 64, [](float u, float v) {
        const float w =
            0.5f * Waves(u, v, 3, 2, 0.4f) + 0.35f * Waves(u, v, -2, 5, 2.1f) + 0.25f * Waves(u, v, 6, 1, 4);
        // Dark crust in plates, glowing seams between them.
        const float seam = 1.0f - std::min(1.0f, std::fabs(w) * 3.0f);
        // seam is 1 where w is 0 and fades to 0 at a third either side. Squaring it for green
        // keeps the seam's shoulders red and turns only its middle orange.
        return Color(0.35f + 0.65f * seam, 0.06f + 0.55f * seam * seam, 0.02f + 0.1f * seam, 1);
    });
    return tex;
}

AudioClipPtr SceneryArt::CrowdSound() {
    static AudioClipPtr clip = AudioClip::Deferred("crowd", 3.0, [] {
        // Many voices: noise swelling and falling, with a few cheers on top.
        AudioClip c = synth::Noise("crowd", 3.0, 0.25f, 7);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const double t = double(i) / c.sampleRate;
            // One swell lasts the clip's whole 3 seconds, so the level is 0.6 at both ends and a
            // repeat does not jump. The cheers are mixed in afterwards and keep their full level.
            c.samples[i] *= float(0.6 + 0.4 * std::sin(kTwoPi * t / 3.0));
        }
        synth::Mix(c, synth::Sweep("", 520, 780, 0.4, 0.12f, Waveform::Triangle), 0.7);
        synth::Mix(c, synth::Sweep("", 600, 900, 0.35, 0.1f, Waveform::Triangle), 2.0);
        c.name = "crowd";
        return c;
    });
    return clip;
}

AudioClipPtr SceneryArt::WorksSound() {
    static AudioClipPtr clip = AudioClip::Deferred("works", 2.0, [] {
        // A building site: a low motor hum with a hammer's knock twice a second.
        AudioClip c = synth::Tone("works", 55, 2.0, 0.2f, Waveform::Saw);
        // Knocks fall at 0.1, 0.6, 1.1 and 1.6 seconds; in a repeated 2-second clip the next comes
        // at 2.1, so the beat holds.
        for (int k = 0; k < 4; ++k)
            synth::Mix(c, synth::Noise("", 0.06, 0.5f, uint32_t(11 + k)), 0.5 * k + 0.1);
        c.name = "works";
        return c;
    });
    return clip;
}
