/*
 * Each enabling cancels the pending hide first, restarting the full wait.
 */
#include "props/EffectTimeout.h"

#include "platform/GameObject.h"

using namespace platform;

void EffectTimeout::OnEnable() {
    CancelInvoke("hide");
    Invoke([this] { gameObject()->SetActive(false); }, seconds, "hide");
}
