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

namespace {

// Sum of squares of the left channel over [from, to) seconds of a run.
float Energy(const std::vector<float>& out, int rate, double from, double to) {
    float e = 0;
    for (int i = int(from * rate); i < int(to * rate); ++i) e += out[2 * size_t(i)] * out[2 * size_t(i)];
    return e;
}

// A 50 ms burst, then silence: heard dry, and in a room that sends it into the reverb.
TEST(VoiceMixerTest, ASoundInAReverbRoomRingsOnAfterItStopsAndDiesAway) {
    constexpr int rate = 8000;
    auto burst = std::make_shared<AudioClip>();
    burst->sampleRate = rate;
    for (int i = 0; i < rate / 20; ++i) burst->samples.push_back(i % 16 < 8 ? 0.4f : -0.4f);
    std::vector<float> runs[2];
    for (int room = 0; room < 2; ++room) {
        VoiceMixer m(rate);
        TaggedVoice v{1, {burst, 0.0, 1.0f, 1.0f, false, room ? 0.6f : 0.0f}};
        m.Post({v}, 1.0f);
        std::vector<float>& out = runs[room];
        out.assign(2 * size_t(rate) * 3, 0.0f);
        m.Render(out.data(), rate / 20);
        m.Post({}, 1.0f);  // the sound is over
        m.Render(out.data() + rate / 10, rate * 3 - rate / 20);
    }
    const std::vector<float>& dry = runs[0];
    const std::vector<float>& wet = runs[1];
    // The echo comes later than the sound itself: the first few milliseconds are the same.
    for (int i = 0; i < rate / 100; ++i) EXPECT_FLOAT_EQ(wet[2 * size_t(i)], dry[2 * size_t(i)]) << i;
    EXPECT_EQ(Energy(dry, rate, 0.06, 3.0), 0.0f) << "without a room the sound simply stops";
    const float early = Energy(wet, rate, 0.06, 0.3), later = Energy(wet, rate, 0.6, 0.84);
    EXPECT_GT(early, 1e-2f) << "in the room it rings on";
    EXPECT_LT(later, early * 0.05f) << "and dies away";
    EXPECT_LT(Energy(wet, rate, 2.5, 3.0), 1e-6f) << "gone well after the decay time";
    EXPECT_NE(wet[2 * size_t(rate / 5)], wet[2 * size_t(rate / 5) + 1]) << "the tail is wide, not mono";
}

TEST(ReverbTest, SilenceInIsSilenceOutAndTheTailEmptiesTheLines) {
    Reverb r(8000);
    std::vector<float> send(800, 0.0f), out(1600, 0.0f);
    r.Process(send.data(), out.data(), 800);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    send[0] = 1.0f;
    r.SetDecay(0.5f);
    r.Process(send.data(), out.data(), 800);
    EXPECT_GT(r.Ringing(), 0.01f);
    std::fill(send.begin(), send.end(), 0.0f);
    for (int i = 0; i < 20; ++i) r.Process(send.data(), out.data(), 800);  // 2 s: four decay times
    EXPECT_LT(r.Ringing(), 1e-3f);
}

}  // namespace
