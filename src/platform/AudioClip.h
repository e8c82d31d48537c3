#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Mono float samples (-1..1) at a sample rate. Made in code: the game ships no sound files.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    double length() const;
    // The sample at a time in seconds (linear between samples); loops wraps the time into the clip.
    float SampleAt(double seconds, bool loops) const;
    float Peak() const;

    // A clip whose samples are made only when it is first heard: its name and length now, the rest on
    // the first Data() (from any thread, once). A game that is never heard (headless) never makes it.
    static AudioClipPtr Deferred(const std::string& name, double seconds, std::function<AudioClip()> make);
    // The clip with its samples: this one, or for a deferred clip the one made on the first call.
    const AudioClip& Data() const;
    // False only for a deferred clip not heard yet.
    bool synthesised() const;

private:
    struct Pending;
    std::shared_ptr<Pending> deferred_;
    double seconds_ = 0;
};

enum class Waveform { Sine, Square, Triangle, Saw };

// Synthesis helpers. Every clip gets short fades at its ends so it starts and stops without a click,
// except loops, which are cut at whole periods so they join seamlessly.
namespace synth {
constexpr int kDefaultRate = 22050;

AudioClip Tone(const std::string& name, float frequency, double seconds, float amplitude = 0.5f,
               Waveform wave = Waveform::Sine, int sampleRate = kDefaultRate);
// White noise from a seed (the same seed gives the same clip).
AudioClip Noise(const std::string& name, double seconds, float amplitude = 0.3f, uint32_t seed = 1,
                int sampleRate = kDefaultRate);
// A tone gliding from one frequency to another (exponential glide).
AudioClip Sweep(const std::string& name, float fromHz, float toHz, double seconds, float amplitude = 0.5f,
                Waveform wave = Waveform::Sine, int sampleRate = kDefaultRate);
// A seamless loop of an engine's note at an idle firing frequency; pitch it up with the source's pitch.
AudioClip EngineLoop(const std::string& name, float firingHz = 40.0f, double approxSeconds = 1.0,
                     int sampleRate = kDefaultRate);
// Notes played one after another (frequency 0 is a rest), each noteSeconds long, with a soft envelope.
AudioClip Melody(const std::string& name, const std::vector<float>& notesHz, double noteSeconds,
                 float amplitude = 0.4f, Waveform wave = Waveform::Triangle, int sampleRate = kDefaultRate);
// Sums b into a starting at offset seconds (a grows when needed), then scales to keep the peak under 1.
void Mix(AudioClip& a, const AudioClip& b, double offsetSeconds, float gain = 1.0f);
}  // namespace synth

// The game's built-in sounds by name, deferred clips shared by every user and made when first heard:
// "click", "coin", "fail", "finish", "horn", "music_menu", "music_drive", "engine".
class AudioLibrary {
public:
    static AudioClipPtr Get(const std::string& name);  // nullptr for an unknown name
    static const std::vector<std::string>& Names();
    // How many of them have been synthesised so far in this run.
    static int SynthesisedCount();
};

}  // namespace platform
