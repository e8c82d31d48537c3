/*
 * Starts with ReverbZone off, then switches it as colliders tagged Player enter and leave; with
 * none set, nothing happens.
 */
#include "missions/EnableReverbZone.h"

using namespace platform;

void EnableReverbZone::Start() {
    if (ReverbZone) ReverbZone->SetActive(false);
}

void EnableReverbZone::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player") && ReverbZone) ReverbZone->SetActive(true);
}

void EnableReverbZone::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player") && ReverbZone) ReverbZone->SetActive(false);
}
