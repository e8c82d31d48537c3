/*
 * Counts frame time into tenths, seconds and minutes while StartTimer is set, and asks
 * ShownNumbers before it writes a label, so that text is built only for a new value.
 */
#include "missions/TimeManager.h"

#include "platform/Engine.h"

using namespace platform;

TimeManager* TimeManager::instance = nullptr;

std::string TimeManager::TwoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

void TimeManager::Start() {
    instance = this;
}

void TimeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TimeManager::Update() {
    if (!StartTimer) return;
    milliCount += 10.0f * static_cast<float>(Time::deltaTime());
    // A frame of 0.25 s adds 2.5, so 8.0 becomes 10.5: one second is counted and the count
    // restarts from 0, without the excess.
    if (milliCount >= 9.0f) {
        secondCount += 1;
        milliCount = 0;
    }
    if (secondTxt && !shownSeconds_.Same(secondTxt.get(), secondCount))
        secondTxt->text = TwoDigits(secondCount);
    // The seconds label keeps "60" for this frame; it shows the wrapped value from the next one.
    if (secondCount > 59) {
        minuteCount += 1;
        secondCount = 0;
    }
    if (minuteTxt && !shownMinutes_.Same(minuteTxt.get(), minuteCount))
        minuteTxt->text = TwoDigits(minuteCount);
}
