/*
 * Switches on a row of objects up to a count and replays the lit ones' tweens.
 */
#include "missions/StarAward.h"

#include <algorithm>

#include "platform/Tween.h"

using namespace platform;

void StarAward::Show(int count) {
    // On a row of 3, a count of 5 gives 3 and -1 gives 0.
    shown_ = std::clamp(count, 0, static_cast<int>(stars.size()));
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        bool lit = static_cast<int>(i) < shown_;
        stars[i]->SetActive(lit);
        if (lit)
            for (Tween* t : stars[i]->GetComponents<Tween>()) t->Restart();
    }
}
