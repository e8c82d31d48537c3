/*
 * Feeds the engine's sounding sources to an SDL output device. Update gathers voices on the main
 * loop and posts them to the mixer, and SDL's audio thread pulls the mixed samples through
 * Callback. The mixer is what both threads share, so posting and rendering each hold the lock.
 * Open must succeed before Update does anything.
 */
#include "render/AudioDevice.h"

#include <SDL.h>

#include "platform/AudioReverbZone.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

namespace render {

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Str("No audio: ", SDL_GetError()));
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        Log::Warning(Str("No audio device: ", SDL_GetError()));
        return false;
    }
    // The device may run at another rate than asked for, so the mixer takes the rate actually
    // obtained. It must exist before the unpause below, because Callback uses it unchecked.
    mixer_ = std::make_unique<VoiceMixer>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    // The device closes first: SDL then makes no more callbacks, and the mixer can be freed.
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_.reset();
}

void AudioDevice::Update() {
    if (!device_ || !Engine::HasInstance()) return;
    scratch_.clear();
    std::vector<AudioVoice> voices;
    bool listenerPaused = AudioListener::pause();
    for (AudioSource* s : Engine::Get().FindObjectsOfType<AudioSource>()) {
        if (!s->enabled() || (listenerPaused && !s->ignoreListenerPause)) continue;
        voices.clear();
        s->CollectVoices(voices);
        // The shift frees five low bits for the voice index, hence the cap of 32: index 32 would
        // spill into the address bits. The same source and index give the same tag every frame.
        uint64_t base = uint64_t(reinterpret_cast<uintptr_t>(s)) << 5;
        for (size_t i = 0; i < voices.size() && i < 32; ++i) scratch_.push_back({base | i, voices[i]});
    }
    // Taken only for the hand-over, so gathering the voices does not hold up the audio thread.
    std::lock_guard<std::mutex> g(lock_);
    mixer_->Post(scratch_, AudioReverbZone::CurrentDecay());
}

void AudioDevice::SetSuspended(bool suspended) {
    if (device_) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* dev = static_cast<AudioDevice*>(self);
    std::lock_guard<std::mutex> g(dev->lock_);
    // A stereo float frame is 8 bytes, so 8192 bytes ask for 1024 frames.
    dev->mixer_->Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace render
