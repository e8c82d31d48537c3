/*
 * Counts frames and real time over an interval, turns them into a frame rate and asks for at most
 * one quality step per interval. Start resets the counters and launches a delay routine; Update
 * stays idle until that routine sets OK_To_Start_Counting. Measure also tallies the level in use
 * and adds its interval to Total_Time. Once that total reaches the settling limit, Settle applies
 * the level with the highest tally and counting stops. With a limit of zero or less no tally is
 * kept and measuring goes on.
 */
#include "shell/FC_AdaptiveQuality.h"

#include <sstream>

#include "city/Gameplay_Handler.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Quality.h"
#include "shell/Lowest_Quality_At_Start.h"

using namespace platform;

FC_AdaptiveQuality* FC_AdaptiveQuality::instance = nullptr;

namespace {
std::string Decimal(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
std::string Level(int q) {
    return "(" + std::to_string(q) + ")";
}
}  // namespace

void FC_AdaptiveQuality::OnEnable() {
    Lowest_Quality_At_Start::SetUpLevelsOfDetail();
    instance = this;
}

void FC_AdaptiveQuality::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FC_AdaptiveQuality::Start() {
    OK_To_Start_Counting = false;
    Current_Frames = 0;
    Current_Time = 0;
    ItsTimeToSkipFrames_ToLetTheNewQualityApply = false;
    CurrentFramesSkiped_AfterTheQualityHasChanged = 0;
    // The starting delay counts towards the settling limit: with the defaults, 3 s of the 15 are
    // already used when measuring begins.
    Total_Time = DelayBeforeStarting;
    Currently_CheckEvery = AtStart_CheckEvery;
    if (ShowDebugLog && Debugger) Debugger->SetActive(true);
    StayOnTheMostUsedQualitySettingsAfterTheTimeBelow = StayOnTheMostUsedQualitySettingsAfter > 0;
    SaveHowManyTimesTheCurrentQualityWasUsed_Array.clear();
    // One counter per quality level, so that the level number serves as the index.
    if (StayOnTheMostUsedQualitySettingsAfterTheTimeBelow)
        SaveHowManyTimesTheCurrentQualityWasUsed_Array.assign(static_cast<size_t>(QualitySettings::count()),
                                                              0);
    StartRoutine(DelayedStart());
}

void FC_AdaptiveQuality::FC_StartQualityCheck() {
    OK_To_Start_Counting = false;
    StartRoutine(DelayedStart());
}

Routine FC_AdaptiveQuality::DelayedStart() {
    co_await WaitSeconds{DelayBeforeStarting};
    OK_To_Start_Counting = true;
}

void FC_AdaptiveQuality::Update() {
    if (!OK_To_Start_Counting) return;
    // Frames drawn just after a level change are left out of the count, since the switch itself
    // can slow them. With a setting of 5, five frames are skipped and the sixth is counted.
    if (ItsTimeToSkipFrames_ToLetTheNewQualityApply) {
        if (++CurrentFramesSkiped_AfterTheQualityHasChanged >= FramesToSkip_AfterTheQualityHasChanged) {
            ItsTimeToSkipFrames_ToLetTheNewQualityApply = false;
            CurrentFramesSkiped_AfterTheQualityHasChanged = 0;
        }
        return;
    }
    // Real frame time: a paused game (time scale 0) still takes as long to draw, and must not read
    // as an endless frame rate.
    ++Current_Frames;
    Current_Time += static_cast<float>(Time::unscaledDeltaTime());
    // A measuring interval of no time has no rate; it waits for the next frame.
    if (Current_Time >= Currently_CheckEvery && Current_Time > 0) Measure();
    if (StayOnTheMostUsedQualitySettingsAfterTheTimeBelow &&
        Total_Time >= StayOnTheMostUsedQualitySettingsAfter) {
        OK_To_Start_Counting = false;
        Settle();
    }
}

void FC_AdaptiveQuality::Measure() {
    Current_FPS = static_cast<float>(Current_Frames) / Current_Time;
    Current_Quality = QualitySettings::GetQualityLevel();
    Say("Current FPS = " + Decimal(Current_FPS));
    // The bounds themselves count as stable: with 20 and 30, a rate of exactly 20 or 30 changes
    // nothing. For example, 18 frames in 1.2 s are 15 per second and step the level down.
    if (Current_FPS < TargetFPS_min) {
        StepLevel(true);
    } else if (Current_FPS > TargetFPS_max) {
        StepLevel(false);
    } else {
        Say("Between min and max fps: No changes to the current quality level " + Level(Current_Quality));
        // The longer interval stays in force even if the rate drifts out of range later; only
        // Start goes back to the short one.
        Currently_CheckEvery = Then_WhenItsStable_CheckEvery;
    }
    // Read again after the possible step, so the tally credits the new level, while
    // Current_Quality still holds the one that was measured.
    int now = QualitySettings::GetQualityLevel();
    if (StayOnTheMostUsedQualitySettingsAfterTheTimeBelow &&
        now < static_cast<int>(SaveHowManyTimesTheCurrentQualityWasUsed_Array.size()))
        ++SaveHowManyTimesTheCurrentQualityWasUsed_Array[static_cast<size_t>(now)];
    TellTheCity();
    Total_Time += Current_Time;
    Current_Frames = 0;
    Current_Time = 0;
}

void FC_AdaptiveQuality::StepLevel(bool down) {
    int before = QualitySettings::GetQualityLevel();
    if (down)
        QualitySettings::DecreaseLevel(ApplyExpensiveQualityChanges);
    else
        QualitySettings::IncreaseLevel(ApplyExpensiveQualityChanges);
    int after = QualitySettings::GetQualityLevel();
    // An unchanged level means the end of the range was reached; then no frames need skipping.
    if (after != before) {
        ItsTimeToSkipFrames_ToLetTheNewQualityApply = true;
        Say(std::string(down ? "Decreasing" : "Increasing") + " Quality Level from " + Level(before) +
            " to " + Level(after));
    } else {
        Say(std::string(down ? "Currently in the lowest quality level "
                             : "Currently in the highest quality level ") +
            Level(after));
    }
}

void FC_AdaptiveQuality::TellTheCity() {
    Gameplay_Handler* city = Gameplay_Handler::instance;
    if (!city) return;
    // Levels 0 and 1 count as low-end, 2 and above as high-end.
    if (QualitySettings::GetQualityLevel() > 1)
        city->ApplyHighEndDeviceSettings();
    else
        city->ApplyLowEndDeviceSettings();
}

void FC_AdaptiveQuality::Settle() {
    const auto& counts = SaveHowManyTimesTheCurrentQualityWasUsed_Array;
    // The strict comparison gives a tie to the lower level: counts of 0, 4, 4, 1 choose level 1.
    int best = 0;
    for (size_t i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[static_cast<size_t>(best)]) best = static_cast<int>(i);
    Say("The most used quality level is " + Level(best) + ".");
    int current = QualitySettings::GetQualityLevel();
    if (best != current) {
        Say("Changing quality level from " + Level(current) + " to " + Level(best) + ".");
        QualitySettings::SetQualityLevel(best, ApplyExpensiveQualityChanges);
    } else {
        Say("And that's the current quality level.");
    }
}

void FC_AdaptiveQuality::Say(const std::string& message) const {
    if (ShowDebugLog) Log::Info(message);
}
