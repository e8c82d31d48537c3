/*
 * Recomputes target's visibility from source and the unless list in each LateUpdate, calling
 * SetActive only on a change.
 */
#include "shell/ShowWhileActive.h"

using namespace platform;

void ShowWhileActive::LateUpdate() {
    if (!target || !source) return;
    bool shown = source->activeInHierarchy();
    for (const auto& other : unless)
        if (other && other->activeInHierarchy()) shown = false;
    if (target->activeSelf() != shown) target->SetActive(shown);
}
