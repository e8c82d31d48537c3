/*
 * Plays a sound once for the player's car, then destroys its own object.
 */
#include "missions/CheckPoint.h"

#include "platform/GameObject.h"

using namespace platform;

void CheckPoint::OnTriggerEnter(Collider& other) {
    if (taken_ || !other.CompareTag("Player")) return;
    taken_ = true;
    if (Coins) Coins->Play();
    GameObject::Destroy(gameObject());
}
