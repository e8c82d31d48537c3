#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace platform {

// Decibels to a linear gain factor; -80 dB and below are silence.
float DecibelsToGain(float db);

// The game's mixer: named decibel parameters, one per output group, under "GeneralVol" for everything.
// A source's output group names its parameter ("MusicVol", "DrivingVol", "SfxVol"); a source with no
// group, or one the mixer does not know, is heard through "GeneralVol" only.
class AudioMixer {
public:
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    // The exposed group parameters; the settings store each volume under the same text.
    static constexpr const char* kGeneral = "GeneralVol";
    static constexpr const char* kMusic = "MusicVol";
    static constexpr const char* kDriving = "DrivingVol";
    static constexpr const char* kSfx = "SfxVol";

    AudioMixer();
    // The game's one mixer.
    static AudioMixer& Main();

    // Sets an exposed parameter, clamped to -80..20 dB (so 20 x log10(0) = -inf reads as silence).
    // Returns false, changing nothing, for a name that is not exposed or a value that is not a number.
    bool SetFloat(const std::string& name, float db);
    bool GetFloat(const std::string& name, float& db) const;
    bool HasParameter(const std::string& name) const { return params_.count(name) > 0; }
    // Adds a parameter (exposed at 0 dB).
    void Expose(const std::string& name);
    // Linear gain of a group: general times the group's own.
    float GroupGain(const std::string& group) const;
    // Every parameter back to 0 dB (tests and new sessions).
    void Reset();

private:
    std::map<std::string, float> params_;
};

// The global listener: pause freezes every source, volume scales everything.
struct AudioListener {
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float v);  // clamped to 0..1
    static void Reset();
};

// One sound being heard: what the device mixer plays.
struct AudioVoice {
    AudioClipPtr clip;
    double time = 0;  // seconds into the clip
    float gain = 1;   // volume x group x listener (0 when muted)
    float pitch = 1;
    bool loop = false;
    float reverb = 0;  // share sent to the reverb of the room the listener is in (AudioReverbZone)
};

// Plays a clip on its object. Headless it keeps state and timing only: time advances with the frame's
// real (unscaled) time times pitch, since the game keeps music going while it is frozen at time scale 0;
// it stands still while the listener is paused. A non-looping clip stops at its end. Disabling the
// object stops the source; with playOnAwake it starts again when enabled.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // 0..3; 0 holds the sound still
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool ignoreListenerPause = false;
    std::string outputGroup;  // mixer group: "MusicVol", "DrivingVol", "SfxVol"

    // From the start of clip. Ignored (with a warning) while the source is disabled or has no clip.
    void Play();
    void Stop();  // also ends one-shots
    void Pause();
    void UnPause();
    // Plays clip once over whatever is playing, without touching clip or time.
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1.0f);

    // True while the clip or any one-shot is sounding (paused sources count as not playing).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    void SetTime(double seconds);
    int oneShotCount() const { return static_cast<int>(shots_.size()); }
    // The linear gain this source is heard with now.
    float EffectiveGain() const;
    // Appends what this source is sounding now.
    void CollectVoices(std::vector<AudioVoice>& out) const;
    // Everything every active source is sounding now (read on the main loop, once a frame, by the device
    // mixer).
    static std::vector<AudioVoice> CollectAll();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Shot {
        AudioClipPtr clip;
        double time;
        float volumeScale;
    };
    bool Playable(const char* what) const;
    void FollowState();
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::vector<Shot> shots_;
};

}  // namespace platform
