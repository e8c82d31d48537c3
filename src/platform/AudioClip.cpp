/*
 * Makes the game's sounds in code and reads samples from them. AudioLibrary::Get looks a name up
 * in the recipe table and returns a deferred clip that knows its length but has no samples yet.
 * The first read through Data runs the recipe once, and later reads use the result. Recipes are
 * built from tones, sweeps and melodies that Mix lays over one another. Get may be called from
 * several threads, as its cache is locked.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <random>

#include "platform/Math.h"

namespace platform {

// Held through a shared pointer, so copies of a deferred clip share one result and one once-flag.
struct AudioClip::Pending {
    std::function<AudioClip()> make;
    std::once_flag once;
    AudioClip made;
};

AudioClipPtr AudioClip::Deferred(const std::string& name, double seconds, std::function<AudioClip()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->seconds_ = seconds;
    clip->deferred_ = std::make_shared<Pending>();
    clip->deferred_->make = std::move(make);
    return clip;
}

const AudioClip& AudioClip::Data() const {
    if (!deferred_) return *this;
    Pending& p = *deferred_;
    // Threads that arrive during the making wait for it to end. If the recipe throws, the flag
    // stays open and the next read tries again.
    std::call_once(p.once, [&p] {
        p.made = p.make();
        // Frees what the recipe captured and marks the clip as made for synthesised().
        p.make = nullptr;
    });
    return p.made;
}

bool AudioClip::synthesised() const {
    return !deferred_ || !deferred_->make;
}

double AudioClip::length() const {
    // The stated length is used even after the samples exist, so asking for it does not start the
    // synthesis.
    if (deferred_) return seconds_;
    return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0;
}

// Blends linearly between neighbouring samples: at a rate of 10, 0.25 s is position 2.5, halfway
// between samples 2 and 3. Outside a clip that does not loop the result is silence.
float AudioClip::SampleAt(double seconds, bool loops) const {
    if (deferred_) return Data().SampleAt(seconds, loops);
    if (samples.empty() || sampleRate <= 0) return 0;
    double pos = seconds * sampleRate;
    const double n = double(samples.size());
    if (loops) {
        pos = std::fmod(pos, n);
        // fmod keeps the sign, so with 10 samples position -3 becomes 7.
        if (pos < 0) pos += n;
    } else if (pos < 0 || pos >= n) {
        return 0;
    }
    size_t i = size_t(pos);
    // A loop blends its last sample into its first; otherwise the last sample is blended with
    // itself.
    size_t j = loops ? (i + 1) % samples.size() : std::min(i + 1, samples.size() - 1);
    float f = float(pos - double(i));
    return samples[i] + (samples[j] - samples[i]) * f;
}

float AudioClip::Peak() const {
    if (deferred_) return Data().Peak();
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

namespace synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;

float Wave(Waveform w, double phase) {  // phase in cycles
    // Taking the floor away keeps the fraction in 0..1 for negative phases too.
    double f = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine:
            return float(std::sin(kTwoPi * f));
        case Waveform::Square:
            return f < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Rises from -1 at 0 to 1 at half a cycle, then falls back.
            return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Waveform::Saw:
            return float(2 * f - 1);
    }
    return 0;
}

size_t Count(double seconds, int rate) {
    // Negative lengths give 0 here, as converting them to an unsigned count would ask for a huge
    // buffer.
    return seconds > 0 && rate > 0 ? size_t(std::llround(seconds * rate)) : 0;
}

// Short linear fades at both ends against clicks.
void Fade(AudioClip& c, double seconds = 0.005) {
    // At most half the clip, so the two fades do not overlap in a very short sound.
    size_t n = std::min(Count(seconds, c.sampleRate), c.samples.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        // The gain starts at 0, so the very first and last samples are silent.
        float g = float(i) / float(n);
        c.samples[i] *= g;
        c.samples[c.samples.size() - 1 - i] *= g;
    }
}

AudioClip Blank(const std::string& name, double seconds, int rate) {
    AudioClip c;
    c.name = name;
    // A rate of zero or less is replaced, so callers must divide by the clip's rate and not by
    // their own argument.
    c.sampleRate = rate > 0 ? rate : kDefaultRate;
    c.samples.assign(Count(seconds, c.sampleRate), 0.0f);
    return c;
}
}  // namespace

AudioClip Tone(const std::string& name, float frequency, double seconds, float amplitude, Waveform wave,
               int sampleRate) {
    AudioClip c = Blank(name, seconds, sampleRate);
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = amplitude * Wave(wave, double(frequency) * double(i) / c.sampleRate);
    Fade(c);
    return c;
}

AudioClip Noise(const std::string& name, double seconds, float amplitude, uint32_t seed, int sampleRate) {
    AudioClip c = Blank(name, seconds, sampleRate);
    // A fixed seed makes the same noise on each call.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    for (float& s : c.samples) s = amplitude * d(rng);
    Fade(c);
    return c;
}

AudioClip Sweep(const std::string& name, float fromHz, float toHz, double seconds, float amplitude,
                Waveform wave, int sampleRate) {
    AudioClip c = Blank(name, seconds, sampleRate);
    double phase = 0;
    const double n = double(c.samples.size());
    // Kept at 1 Hz or more, because the ratio below needs both ends above zero.
    const double f0 = std::max(fromHz, 1.0f), f1 = std::max(toHz, 1.0f);
    for (size_t i = 0; i < c.samples.size(); ++i) {
        // Pitch moves by equal ratios: a sweep from 440 to 110 Hz passes 220 Hz at its middle.
        double f = f0 * std::pow(f1 / f0, n > 1 ? double(i) / (n - 1) : 0.0);
        c.samples[i] = amplitude * Wave(wave, phase);
        // Phase is summed up sample by sample because the frequency changes; frequency times time
        // would give the wrong pitch.
        phase += f / c.sampleRate;
    }
    Fade(c);
    return c;
}

AudioClip EngineLoop(const std::string& name, float firingHz, double approxSeconds, int sampleRate) {
    // Whole periods of the firing note, so the end joins the start.
    const double hz = std::max(firingHz, 1.0f);
    // 40 Hz for about 0.51 s is 20.4 periods, rounded to 20, so the loop lasts 0.5 s.
    const double periods = std::max(1.0, std::round(approxSeconds * hz));
    AudioClip c = Blank(name, periods / hz, sampleRate);
    c.samples.resize(size_t(std::llround(periods / hz * c.sampleRate)));
    const double n = double(c.samples.size());
    for (size_t i = 0; i < c.samples.size(); ++i) {
        // Divided by the real sample count, so rounding that count does not open a seam.
        double cyclePos = periods * double(i) / n;  // firing cycles, exact at the loop point
        // A narrow smooth peak per firing plus two harmonics gives the growl; all periodic, so no seam.
        double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * cyclePos), 8.0);
        double body = 0.5 * std::sin(kTwoPi * cyclePos) + 0.25 * std::sin(kTwoPi * 2 * cyclePos) +
                      0.12 * std::sin(kTwoPi * 3 * cyclePos);
        // The pulse averages about 0.196 over a cycle, so taking off 0.2 centres it near zero.
        // There is no fade, which would be heard as a dip on each pass.
        c.samples[i] = float(0.5 * (pulse - 0.2) + 0.3 * body);
    }
    return c;
}

AudioClip Melody(const std::string& name, const std::vector<float>& notesHz, double noteSeconds,
                 float amplitude, Waveform wave, int sampleRate) {
    AudioClip c = Blank(name, noteSeconds * double(notesHz.size()), sampleRate);
    const size_t per = Count(noteSeconds, c.sampleRate);
    for (size_t k = 0; k < notesHz.size(); ++k) {
        // A frequency of zero or less is a rest.
        if (notesHz[k] <= 0) continue;
        // The note length is rounded on its own, so the notes together may run past the buffer;
        // the second test stops them.
        for (size_t i = 0; i < per && k * per + i < c.samples.size(); ++i) {
            double t = double(i) / c.sampleRate;
            // Each note rises over 10 ms and then decays to about 0.08 of its level by its end, so
            // neighbouring notes join without a loud click.
            double env = std::min(1.0, t / 0.01) * std::exp(-2.5 * t / noteSeconds);
            c.samples[k * per + i] = float(amplitude * env * Wave(wave, notesHz[k] * t));
        }
    }
    return c;
}

// Adds b into a, lengthening a where b reaches further. It reads b's own sample list, so a
// deferred clip passed as b adds nothing.
void Mix(AudioClip& a, const AudioClip& b, double offsetSeconds, float gain) {
    const size_t start = Count(std::max(offsetSeconds, 0.0), a.sampleRate);
    const double ratio = a.sampleRate > 0 ? double(b.sampleRate) / a.sampleRate : 1.0;
    // b's length counted at a's rate: 1000 samples at 22050 Hz fill 2000 at 44100 Hz.
    const size_t len = size_t(std::llround(double(b.samples.size()) / ratio));
    if (a.samples.size() < start + len) a.samples.resize(start + len, 0.0f);
    for (size_t i = 0; i < len; ++i)
        a.samples[start + i] += gain * b.SampleAt(double(i) / a.sampleRate, false);
    // Only a mix that is too loud is scaled, and then as a whole, so the balance between its parts
    // stays.
    float peak = a.Peak();
    if (peak > 0.98f)
        for (float& s : a.samples) s *= 0.98f / peak;
}
}  // namespace synth

namespace {
using namespace synth;

// Equal-tempered note frequency, semitones from A4.
float Note(int semitonesFromA4) {
    // Note(3) is about 523 Hz and Note(-12) is 220 Hz.
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

AudioClip MakeClick() {
    return Tone("click", 1800, 0.04, 0.5f, Waveform::Square);
}

AudioClip MakeCoin() {
    AudioClip c = Tone("coin", Note(14), 0.08, 0.4f, Waveform::Square);
    // The second note starts as the first ends, which makes 0.08 + 0.22 = 0.30 s, the length in
    // the recipe table.
    Mix(c, Tone("", Note(19), 0.22, 0.4f, Waveform::Square), 0.08);
    return c;
}

AudioClip MakeFail() {
    AudioClip c = Sweep("fail", 440, 110, 0.9, 0.5f, Waveform::Saw);
    return c;
}

AudioClip MakeFinish() {
    // A rising major arpeggio ending on a held octave.
    AudioClip c = Melody("finish", {Note(3), Note(7), Note(10), Note(15)}, 0.15, 0.4f, Waveform::Square);
    // The four notes take 0.6 s and the held one starts right after them, 1.2 s in all.
    Mix(c, Tone("", Note(15), 0.6, 0.35f, Waveform::Triangle), 0.6);
    c.name = "finish";
    return c;
}

// A parking sensor's beep, once every half second when looped.
AudioClip MakeParkingBeep() {
    AudioClip c = Tone("parking_beep", Note(15), 0.07, 0.3f, Waveform::Sine);
    // Silence is added after the tone was faded, so the fade-out falls on the beep itself: 0.07 s
    // of sound, then 0.43 s of quiet.
    c.samples.resize(size_t(c.sampleRate / 2), 0.0f);
    return c;
}

AudioClip MakeHorn() {
    AudioClip c = Tone("horn", 392, 0.6, 0.3f, Waveform::Saw);
    Mix(c, Tone("", 494, 0.6, 0.3f, Waveform::Saw), 0);
    c.name = "horn";
    return c;
}

AudioClip MakeMusic(const std::string& name, const std::vector<int>& roots, double beat, Waveform lead) {
    // Four bars: a bass note per beat on each chord root and an arpeggio over it.
    std::vector<float> bass, arp;
    for (int root : roots)
        for (int step = 0; step < 4; ++step) {
            // The bass sits two octaves below the root, one note a beat, while the arpeggio gets
            // two notes of half a beat, so both parts last equally long.
            bass.push_back(Note(root - 24));
            const int chord[4] = {0, 4, 7, 12};
            arp.push_back(Note(root + chord[step]));
            arp.push_back(Note(root + chord[(step + 2) % 4]));
        }
    AudioClip c = Melody(name, bass, beat, 0.35f, Waveform::Triangle);
    Mix(c, Melody("", arp, beat / 2, 0.2f, lead), 0);
    // Set to the exact bar length, since rounding in the parts could leave the mix slightly
    // longer. Four roots of four beats at 0.5 s give 8 s.
    c.samples.resize(size_t(std::llround(beat * double(bass.size()) * c.sampleRate)), 0.0f);
    // The first note rises from silence, so ending in silence makes the loop point click-free.
    const size_t tail = std::min(c.samples.size(), size_t(c.sampleRate / 100));
    for (size_t i = 0; i < tail; ++i) c.samples[c.samples.size() - 1 - i] *= float(i) / float(tail);
    c.name = name;
    return c;
}

// Each sound with its length, known before it is made (a test holds the two together).
struct Recipe {
    const char* name;
    // Must equal the length of what the function makes, because the clip reports this number as
    // its length.
    double seconds;
    AudioClip (*make)();
};
const Recipe kRecipes[] = {
    {"click", 0.04, MakeClick},
    {"coin", 0.30, MakeCoin},
    {"fail", 0.9, MakeFail},
    {"finish", 1.2, MakeFinish},
    {"horn", 0.6, MakeHorn},
    {"music_menu", 8.0,
     [] {
         return MakeMusic("music_menu", {0, -4, -7, -2}, 0.5, Waveform::Sine);
     }},
    {"music_drive", 4.8,
     [] {
         return MakeMusic("music_drive", {-5, -5, -2, 0}, 0.3, Waveform::Square);
     }},
    {"engine", 1.0, [] { return EngineLoop("engine", 40, 1.0); }},
    {"parking_beep", 0.5, MakeParkingBeep},
};

// Atomic because recipes run on whichever thread first reads a clip, outside the library's lock.
std::atomic<int> g_synthesised{0};
}  // namespace

const std::vector<std::string>& AudioLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : kRecipes) n.push_back(r.name);
        return n;
    }();
    return names;
}

int AudioLibrary::SynthesisedCount() {
    return g_synthesised.load();
}

AudioClipPtr AudioLibrary::Get(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, AudioClipPtr> cache;
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    for (const Recipe& r : kRecipes)
        if (name == r.name) {
            // Only the deferred clip is made under the lock, so a slow recipe does not hold up
            // other lookups. The same name gives the same clip from then on.
            AudioClipPtr clip = AudioClip::Deferred(name, r.seconds, [make = r.make] {
                ++g_synthesised;
                return make();
            });
            cache[name] = clip;
            return clip;
        }
    // Unknown names give null and are not cached.
    return nullptr;
}

}  // namespace platform
