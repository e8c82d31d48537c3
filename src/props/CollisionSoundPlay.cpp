#include "props/CollisionSoundPlay.h"

#include "platform/GameObject.h"

using namespace platform;

void CollisionSoundPlay::OnCollisionEnter(Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Player")) return;
    if (sound) sound->Play();
    // Each hit starts its own wait; the first to end switches the object off.
    Invoke([this] { gameObject()->SetActive(false); }, kOffSeconds);
}
