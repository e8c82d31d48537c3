#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Audio.h"
#include "render/Reverb.h"

namespace render {

// One voice as the main loop saw it, with an identity that stays the same across frames.
struct TaggedVoice {
    uint64_t id = 0;
    platform::AudioVoice voice;
};

// Mixes the engine's voices into the output stream. The main loop posts what is sounding once a frame;
// between posts each voice keeps its own play position, advanced sample by sample, and only jumps to
// the engine's position when the two drift apart (a seek or a restart). Gains glide over a buffer so
// volume changes do not click. Not thread-safe: the device wraps it in a lock.
class VoiceMixer {
public:
    explicit VoiceMixer(int sampleRate) : rate_(sampleRate), reverb_(sampleRate) {}
    // What is sounding now, and the decay of the room the listener is in.
    void Post(const std::vector<TaggedVoice>& voices, float reverbDecay = 1.5f);
    // Interleaved stereo float output, frames samples per channel, clipped softly to -1..1.
    void Render(float* out, int frames);
    size_t activeVoices() const { return playing_.size(); }

private:
    struct Playing {
        platform::AudioVoice voice;
        double pos = 0;
        float gain = 0;  // the gain at the end of the last buffer
        float reverb = 0;
        bool posted = true;
    };
    int rate_;
    std::map<uint64_t, Playing> playing_;
    Reverb reverb_;
    std::vector<float> send_;
};

}  // namespace render
