/*
 * Keeps the state and timing of sounds and hands out a list of voices to be played; no samples are
 * touched here. A source's loudness is its own volume times its mixer group times the listener's
 * volume, worked out anew when voices are collected. Sources advance their clip and one-shots on
 * unscaled time. Any change to what a source is sounding must end in FollowState, or its Update
 * hook stays in the wrong state.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioReverbZone.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

float DecibelsToGain(float db) {
    if (std::isnan(db) || db <= AudioMixer::kMinDb) return 0.0f;
    // 0 dB gives 1, 20 dB gives 10 and -20 dB gives 0.1.
    return std::pow(10.0f, db / 20.0f);
}

// ---- mixer ----

AudioMixer::AudioMixer() {
    Reset();
}

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::Reset() {
    params_.clear();
    for (const char* name : {kGeneral, kMusic, kDriving, kSfx}) params_[name] = 0.0f;
}

void AudioMixer::Expose(const std::string& name) {
    // A parameter that already exists keeps its level.
    params_.try_emplace(name, 0.0f);
}

bool AudioMixer::SetFloat(const std::string& name, float db) {
    auto it = params_.find(name);
    if (it == params_.end() || std::isnan(db)) return false;
    it->second = std::clamp(db, kMinDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& db) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    db = it->second;
    return true;
}

float AudioMixer::GroupGain(const std::string& group) const {
    float general = 0;
    GetFloat(kGeneral, general);
    float gain = DecibelsToGain(general);
    // The general level is already in the gain, so its own group must not apply it twice. With
    // general and music both at -20 dB, music is heard at 0.1 x 0.1 = 0.01.
    if (!group.empty() && group != kGeneral)
        if (auto it = params_.find(group); it != params_.end()) gain *= DecibelsToGain(it->second);
    return gain;
}

// ---- listener ----

namespace {
bool listenerPaused = false;
float listenerVolume = 1.0f;
}  // namespace

bool AudioListener::pause() {
    return listenerPaused;
}
void AudioListener::SetPause(bool paused) {
    listenerPaused = paused;
}
float AudioListener::volume() {
    return listenerVolume;
}
void AudioListener::SetVolume(float v) {
    listenerVolume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
void AudioListener::Reset() {
    listenerPaused = false;
    listenerVolume = 1.0f;
}

// ---- source ----

bool AudioSource::Playable(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(Str("AudioSource.", what, " on '", gameObject() ? gameObject()->name : "?",
                     "': the source is disabled and cannot play"));
    return false;
}

void AudioSource::Play() {
    if (!Playable("Play")) return;
    if (!clip) {
        Log::Warning(Str("AudioSource.Play on '", gameObject()->name, "' with no clip"));
        return;
    }
    playing_ = true;
    paused_ = false;
    // Playing again while the clip is sounding starts it over; one-shots under way carry on.
    time_ = 0;
    FollowState();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    shots_.clear();
    FollowState();
}

void AudioSource::Pause() {
    // Pausing a silent source leaves no mark, so it does not count as paused later.
    if (playing_ || !shots_.empty()) paused_ = true;
    FollowState();
}

void AudioSource::UnPause() {
    paused_ = false;
    FollowState();
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (!shot || !Playable("PlayOneShot")) return;
    // This also lets a paused clip and earlier one-shots go on, since one flag covers them all.
    paused_ = false;
    shots_.push_back({shot, 0.0, std::max(volumeScale, 0.0f)});
    FollowState();
}

void AudioSource::FollowState() {
    // A source that sounds nothing (stopped, done or paused) has no time to keep: it leaves the frame's
    // calls until it plays again.
    SetHooksIdle(kUpdateHook, !isPlaying());
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !shots_.empty());
}

void AudioSource::SetTime(double seconds) {
    // Without a clip the length is 0, so any requested time becomes 0.
    double len = clip ? clip->length() : 0;
    time_ = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, len);
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0.0f;
    return std::max(volume, 0.0f) * AudioMixer::Main().GroupGain(outputGroup) * AudioListener::volume();
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& out) const {
    if (!isPlaying()) return;
    const float gain = EffectiveGain();
    // The same range as in Update, so the pitch handed out matches the speed at which time
    // advances.
    const float p = std::clamp(pitch, 0.0f, 3.0f);
    // The music is not in the room; everything else echoes in it.
    const float send = outputGroup == AudioMixer::kMusic ? 0.0f : AudioReverbZone::CurrentSend();
    if (playing_) out.push_back({clip, time_, gain, p, loop, send});
    // One-shots do not loop, whatever the source's own setting.
    for (auto& s : shots_) out.push_back({s.clip, s.time, gain * s.volumeScale, p, false, send});
}

std::vector<AudioVoice> AudioSource::CollectAll() {
    std::vector<AudioVoice> out;
    if (!Engine::HasInstance()) return out;
    for (AudioSource* src : Engine::Get().FindObjectsOfType<AudioSource>()) src->CollectVoices(out);
    return out;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // This clears the one-shots too, so enabling the source again does not resume them.
    Stop();
}

void AudioSource::Update() {
    if (paused_ || (AudioListener::pause() && !ignoreListenerPause)) return;
    const double dt = Time::unscaledDeltaTime() * std::clamp(pitch, 0.0f, 3.0f);
    // Pitch 0 or a frame without time changes nothing.
    if (dt <= 0) return;
    if (playing_) {
        const double len = clip ? clip->length() : 0;
        time_ += dt;
        // A clip removed or left empty while playing ends here, before the wrap below could divide
        // by a zero length.
        if (len <= 0) {
            playing_ = false;
            time_ = 0;
        } else if (time_ >= len) {
            if (loop) {
                // The overshoot is kept so loops stay in time: 0.52 s into a 0.5 s clip goes on
                // from 0.02 s.
                time_ = std::fmod(time_, len);
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (auto& s : shots_) s.time += dt;
    // Finished shots go before FollowState, so a source whose last sound has just ended turns idle
    // in this same frame.
    std::erase_if(shots_, [](const Shot& s) { return s.time >= s.clip->length(); });
    FollowState();
}

}  // namespace platform
