/*
 * Starts the source on entry and stops it on exit, for colliders tagged Player only; without a
 * source, nothing happens.
 */
#include "scenery/PlayAudio.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

using namespace platform;

void PlayAudio::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (AudioSource* a = aud.get()) a->Play();
}

void PlayAudio::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (AudioSource* a = aud.get()) a->Stop();
}
