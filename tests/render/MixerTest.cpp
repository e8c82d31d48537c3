#include <gtest/gtest.h>

#include <cmath>

#include "render/VoiceMixer.h"

using namespace platform;
using namespace render;

namespace {

constexpr int kRate = 1000;  // a slow output rate keeps the arithmetic readable

// A clip whose sample value is its own time in seconds, so the output shows where playback is.
AudioClipPtr Ramp(double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = kRate;
    for (int i = 0; i < int(seconds * kRate); ++i) c->samples.push_back(float(i) / kRate * 0.5f);
    return c;
}

TaggedVoice V(uint64_t id, AudioClipPtr clip, double time, float gain = 1, float pitch = 1,
              bool loop = false) {
    return {id, {std::move(clip), time, gain, pitch, loop}};
}

// Undo the soft clip to read the mixed value back.
float Raw(float v) {
    return std::atanh(v);
}

TEST(VoiceMixerTest, PlaysOnFromItsOwnPositionAcrossPostsAndJumpsOnlyOnASeek) {
    VoiceMixer m(kRate);
    auto clip = Ramp(1.0);
    m.Post({V(1, clip, 0.100)});
    std::vector<float> out(2 * 50);
    m.Render(out.data(), 50);
    EXPECT_NEAR(Raw(out[0]), 0.100f * 0.5f, 1e-4f);
    EXPECT_NEAR(Raw(out[2 * 49]), 0.149f * 0.5f, 1e-4f);
    EXPECT_EQ(out[0], out[1]);  // the same on both channels

    // The main loop's clock is a little ahead: small drift is ignored, so there is no click.
    m.Post({V(1, clip, 0.160)});
    m.Render(out.data(), 50);
    EXPECT_NEAR(Raw(out[0]), 0.150f * 0.5f, 1e-4f);

    // A seek (or a restart) far from where the device is moves playback there.
    m.Post({V(1, clip, 0.600)});
    m.Render(out.data(), 50);
    EXPECT_NEAR(Raw(out[0]), 0.600f * 0.5f, 1e-4f);
}

TEST(VoiceMixerTest, PitchGainEndAndDroppedVoices) {
    VoiceMixer m(kRate);
    auto clip = Ramp(0.2);
    m.Post({V(1, clip, 0.0, 0.5f, 2.0f)});
    std::vector<float> out(2 * 150);
    m.Render(out.data(), 150);
    EXPECT_NEAR(Raw(out[2 * 10]), 0.020f * 0.5f * 0.5f, 1e-4f);  // twice as fast, half as loud
    EXPECT_EQ(out[2 * 120], 0.0f);  // a one-shot ends at its clip's end (0.2 s at double speed)
    EXPECT_EQ(m.activeVoices(), 0u);

    m.Post({V(2, clip, 0.0), V(3, clip, 0.0)});
    EXPECT_EQ(m.activeVoices(), 2u);
    m.Post({V(3, clip, 0.0)});  // a voice the loop no longer reports has stopped
    EXPECT_EQ(m.activeVoices(), 1u);
}

TEST(VoiceMixerTest, LoopsWrapAndGainChangesGlideOverABuffer) {
    VoiceMixer m(kRate);
    auto clip = Ramp(0.1);
    m.Post({V(1, clip, 0.05, 1.0f, 1.0f, true)});
    std::vector<float> out(2 * 100);
    m.Render(out.data(), 100);
    EXPECT_NEAR(Raw(out[2 * 60]), 0.010f * 0.5f, 1e-4f);  // wrapped past the end
    EXPECT_EQ(m.activeVoices(), 1u);

    // The loop's reported time just past the wrap counts as in step, not as a seek.
    m.Post({V(1, clip, 0.051, 0.0f, 1.0f, true)});
    m.Render(out.data(), 100);
    EXPECT_NEAR(Raw(out[0]), 0.050f * 0.5f, 1e-4f);              // first sample still at the old gain
    EXPECT_NEAR(Raw(out[2 * 40]), 0.090f * 0.5f * 0.6f, 1e-4f);  // 40 % of the way down the glide
    EXPECT_NEAR(Raw(out[2 * 99]), 0.049f * 0.5f * 0.01f, 1e-4f);
}

}  // namespace
