/*
 * Builds the comb and all-pass delay lines of a stereo reverb and runs a mono signal through them
 * one sample at a time. The constructor sizes the buffers, SetDecay turns their lengths into
 * feedback gains, and Process sends each sample through Run once per channel. Everything that
 * rings lives in the lines, so calls must follow the sound in order.
 */
#include "render/Reverb.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
// Comb and all-pass delays in milliseconds: mutually prime in samples, so the echoes do not pile up
// into a pitch.
constexpr float kCombMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
constexpr float kAllpassMs[2] = {5.0f, 1.7f};
constexpr float kStereoSpreadMs = 0.53f;
constexpr float kAllpassGain = 0.6f;
constexpr float kDamping = 0.3f;
constexpr float kWet = 0.35f;
}  // namespace

// The one extra sample keeps a buffer from being empty, which the modulo in Run relies on. At
// 48000 Hz, 29.7 ms gives 1425 + 1 samples.
Reverb::Reverb(int sampleRate) : rate_(std::max(sampleRate, 1)) {
    for (int ch = 0; ch < 2; ++ch) {
        const float spread = ch * kStereoSpreadMs;
        for (int i = 0; i < 4; ++i)
            channels_[ch].combs[i].buf.assign(size_t((kCombMs[i] + spread) * 0.001f * rate_) + 1, 0.0f);
        for (int i = 0; i < 2; ++i)
            channels_[ch].allpasses[i].buf.assign(size_t((kAllpassMs[i] + spread) * 0.001f * rate_) + 1,
                                                  0.0f);
    }
    // Comes after the buffers are sized, because the gains are worked out from their lengths.
    SetDecay(1.5f);
}

void Reverb::SetDecay(float seconds) {
    seconds = std::clamp(std::isfinite(seconds) ? seconds : 1.5f, 0.1f, 10.0f);
    if (seconds == decay_) return;
    decay_ = seconds;
    // Each pass round a comb of delay d loses 60 dB x d / decay.
    for (Channel& c : channels_)
        for (Line& comb : c.combs) {
            const float delay = float(comb.buf.size()) / float(rate_);
            // A 0.03 s comb with a 1.5 s decay gets 10^-0.06, about 0.87 per pass.
            comb.feedback = std::pow(10.0f, -3.0f * delay / seconds);
        }
}

float Reverb::Run(Channel& c, float in) {
    float sum = 0;
    for (Line& comb : c.combs) {
        const float delayed = comb.buf[comb.at];
        comb.damp = delayed * (1 - kDamping) + comb.damp * kDamping;
        // The slot is read before it is overwritten, so a sample returns one full buffer length
        // later.
        comb.buf[comb.at] = in + comb.damp * comb.feedback;
        comb.at = (comb.at + 1) % comb.buf.size();
        sum += delayed;
    }
    float y = sum * 0.25f;
    for (Line& ap : c.allpasses) {
        const float delayed = ap.buf[ap.at];
        const float v = y + delayed * kAllpassGain;
        ap.buf[ap.at] = v;
        ap.at = (ap.at + 1) % ap.buf.size();
        y = delayed - v * kAllpassGain;
    }
    return y;
}

void Reverb::Process(const float* send, float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        out[2 * i] += Run(channels_[0], send[i]) * kWet;
        out[2 * i + 1] += Run(channels_[1], send[i]) * kWet;
    }
}

float Reverb::Ringing() const {
    float peak = 0;
    for (const Channel& c : channels_)
        for (const Line& comb : c.combs)
            for (float v : comb.buf) peak = std::max(peak, std::fabs(v));
    return peak;
}

}  // namespace render
