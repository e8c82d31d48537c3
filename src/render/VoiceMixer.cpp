#include "render/VoiceMixer.h"

#include <cmath>

namespace render {

void VoiceMixer::Post(const std::vector<TaggedVoice>& voices, float reverbDecay) {
    reverb_.SetDecay(reverbDecay);
    for (auto& [id, p] : playing_) p.posted = false;
    for (const TaggedVoice& v : voices) {
        // A clip first heard now is made now, here on the main loop, before the device thread reads it.
        if (!v.voice.clip || v.voice.clip->Data().samples.empty()) continue;
        auto [it, fresh] = playing_.try_emplace(v.id);
        Playing& p = it->second;
        bool restarted = fresh || p.voice.clip != v.voice.clip;
        // Resync on a jump of more than 0.15 s (or a wrapped loop seen from the other side).
        double len = v.voice.clip->length();
        double drift = std::fabs(p.pos - v.voice.time);
        if (v.voice.loop && len > 0) drift = std::min(drift, len - drift);
        if (restarted || drift > 0.15) p.pos = v.voice.time;
        if (fresh) p.gain = v.voice.gain, p.reverb = v.voice.reverb;
        p.voice = v.voice;
        p.posted = true;
    }
    for (auto it = playing_.begin(); it != playing_.end();)
        it = it->second.posted ? std::next(it) : playing_.erase(it);
}

void VoiceMixer::Render(float* out, int frames) {
    for (int i = 0; i < frames * 2; ++i) out[i] = 0;
    send_.assign(size_t(frames), 0.0f);
    const double dt = 1.0 / rate_;
    for (auto it = playing_.begin(); it != playing_.end();) {
        Playing& p = it->second;
        const platform::AudioClip& clip = p.voice.clip->Data();
        double len = clip.length();
        float g0 = p.gain, g1 = p.voice.gain;
        float r0 = p.reverb, r1 = p.voice.reverb;
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            if (!p.voice.loop && p.pos >= len) {
                ended = true;
                break;
            }
            const float t = float(i) / float(frames);
            float g = g0 + (g1 - g0) * t;
            float s = clip.SampleAt(p.pos, p.voice.loop) * g;
            out[2 * i] += s;
            out[2 * i + 1] += s;
            send_[size_t(i)] += s * (r0 + (r1 - r0) * t);
            p.pos += dt * p.voice.pitch;
            if (p.voice.loop && len > 0 && p.pos >= len) p.pos = std::fmod(p.pos, len);
        }
        p.gain = g1;
        p.reverb = r1;
        it = ended ? playing_.erase(it) : std::next(it);
    }
    // The room keeps ringing after the sounds that fed it have stopped.
    reverb_.Process(send_.data(), out, frames);
    for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace render
