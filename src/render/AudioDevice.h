#pragma once
#include <memory>
#include <mutex>

#include "render/VoiceMixer.h"

namespace render {

// The SDL audio output: plays what the engine's audio sources are sounding, through the mixer's groups
// (the sources' gains already include them) and the listener's pause.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (and logged) when no device could be opened: the game then runs silent.
    bool Open();
    void Close();
    // Collects the voices of every active source; call once a frame on the main loop.
    void Update();
    // Window focus: the device stops while the game is in the background.
    void SetSuspended(bool suspended);

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    unsigned device_ = 0;
    std::unique_ptr<VoiceMixer> mixer_;
    std::mutex lock_;
    std::vector<TaggedVoice> scratch_;
};

}  // namespace render
