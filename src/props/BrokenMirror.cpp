/*
 * Swaps the intact pane for the shattered one and disables the box collider; nothing here reverses
 * it.
 */
#include "props/BrokenMirror.h"

using namespace platform;

void BrokenMirror::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (MirrorPlane) MirrorPlane->SetActive(false);
    if (MirrorBroken) MirrorBroken->SetActive(true);
}
