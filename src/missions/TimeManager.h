#pragma once
#include <cstdint>
#include <string>

#include "missions/ShownNumbers.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"

class StarAward;

// The run's clock in minutes and seconds. A displayed second is 0.9 s of game time: the tenths roll
// over at 9, and the stars are judged on the minutes shown.
class TimeManager : public platform::Component {
public:
    static TimeManager* instance;

    platform::Ref<StarAward> starFx;
    platform::Ref<platform::GameObject> TimerUI;
    std::int32_t minuteCount = 0;
    std::int32_t secondCount = 0;
    float milliCount = 0;
    platform::Ref<platform::Text> minuteTxt;
    platform::Ref<platform::Text> secondTxt;
    bool StartTimer = false;

    void startTimer() { StartTimer = true; }

    // Two digits below 10 ("07"), plain decimal otherwise.
    static std::string TwoDigits(int value);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ShownNumbers shownMinutes_, shownSeconds_;  // the labels' texts are made only when they change
};
