#pragma once
#include <cstddef>
#include <vector>

namespace render {

// A small room reverb: four damped feedback combs in parallel, then two all-pass filters, per channel
// (the right channel's delays a little longer, so the tail is wide). Fed a mono send, it adds its
// stereo tail to the output; the tail keeps ringing after the input stops, dying by 60 dB over the
// decay time.
class Reverb {
public:
    explicit Reverb(int sampleRate);
    void SetDecay(float seconds);
    // Adds the reverb of send[0..frames) to the interleaved stereo out.
    void Process(const float* send, float* out, int frames);
    // The loudest sample still ringing in the combs (0 once the tail has died).
    float Ringing() const;

private:
    struct Line {
        std::vector<float> buf;
        std::size_t at = 0;
        float feedback = 0;
        float damp = 0;  // the comb's low-pass state: walls soak up the highs first
    };
    struct Channel {
        Line combs[4];
        Line allpasses[2];
    };
    float Run(Channel& c, float in);
    int rate_;
    float decay_ = 0;
    Channel channels_[2];
};

}  // namespace render
