/*
 * The player's entry and exit set a flag that PlayGateClip checks; a request made outside is
 * dropped, not delayed.
 */
#include "props/GateOpener_Audio.h"

using namespace platform;

void GateOpener_Audio::PlayGateClip() {
    if (CanPlayAudio && aud) aud->Play();
}

void GateOpener_Audio::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) CanPlayAudio = true;
}

void GateOpener_Audio::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) CanPlayAudio = false;
}
