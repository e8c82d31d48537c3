/*
 * Picks a clip at random in Start and plays it on the assigned source.
 */
#include "shell/Music_Handler.h"

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

void Music_Handler::Start() {
    if (Music_Clips.empty()) {
        Log::Warning("Music_Handler: no music tracks");
        return;
    }
    if (!Music) {
        Log::Error("Music_Handler: no music source");
        return;
    }
    // The list is not empty here, and size() must stay an exclusive bound for the index to be
    // valid.
    const int pick = Random::Range(0, static_cast<int>(Music_Clips.size()));
    Music->clip = Music_Clips[pick];
    Music->Play();
}
