/*
 * Keeps a shared list of the enabled reverb zones and answers, from the one with the highest
 * level, how much sound to send and how long its tail lasts, both held to fixed ranges. The
 * enable, disable and destroy hooks keep the list free of dead pointers.
 */
#include "platform/AudioReverbZone.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
std::vector<AudioReverbZone*>& Active() {
    static std::vector<AudioReverbZone*> zones;
    return zones;
}
const AudioReverbZone* Strongest() {
    const AudioReverbZone* best = nullptr;
    for (const AudioReverbZone* z : Active())
        if (!best || z->reverbLevel > best->reverbLevel) best = z;
    return best;
}
}  // namespace

float AudioReverbZone::CurrentSend() {
    const AudioReverbZone* z = Strongest();
    return z ? std::clamp(z->reverbLevel, 0.0f, 1.0f) : 0.0f;
}

float AudioReverbZone::CurrentDecay() {
    const AudioReverbZone* z = Strongest();
    return z ? std::clamp(z->decayTime, 0.1f, 10.0f) : 1.5f;
}

void AudioReverbZone::OnEnable() {
    auto& zones = Active();
    // The search keeps a repeated enable from listing a zone twice.
    if (std::find(zones.begin(), zones.end(), this) == zones.end()) zones.push_back(this);
}

void AudioReverbZone::OnDisable() {
    std::erase(Active(), this);
}

void AudioReverbZone::OnDestroy() {
    std::erase(Active(), this);
}

}  // namespace platform
