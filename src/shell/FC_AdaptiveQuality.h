#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"

// Measures the frame rate once the scene runs, steps the graphics quality down while the game is too
// slow and up while it has speed to spare, tells the city whether the machine counts as high- or
// low-end after every decision, and finally settles on the level it used most.
class FC_AdaptiveQuality : public platform::Component {
public:
    static FC_AdaptiveQuality* instance;

    platform::Ref<platform::GameObject> Debugger;
    bool ShowDebugLog = true;
    float TargetFPS_min = 20;
    float TargetFPS_max = 30;
    float DelayBeforeStarting = 3;
    float AtStart_CheckEvery = 1;
    float Then_WhenItsStable_CheckEvery = 3;
    float StayOnTheMostUsedQualitySettingsAfter = 15;
    bool ApplyExpensiveQualityChanges = true;
    int FramesToSkip_AfterTheQualityHasChanged = 5;

    float Current_FPS = 0;
    bool StayOnTheMostUsedQualitySettingsAfterTheTimeBelow = false;
    std::vector<int> SaveHowManyTimesTheCurrentQualityWasUsed_Array;
    int Current_Frames = 0;
    float Current_Time = 0;
    float Total_Time = 0;
    bool OK_To_Start_Counting = false;
    float Currently_CheckEvery = 0;
    int Current_Quality = 0;
    bool ItsTimeToSkipFrames_ToLetTheNewQualityApply = false;
    int CurrentFramesSkiped_AfterTheQualityHasChanged = 0;

    // Starts the delayed measuring again, with the counters and total time as they are.
    void FC_StartQualityCheck();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine DelayedStart();
    void Measure();
    void StepLevel(bool down);
    void TellTheCity();
    void Settle();
    void Say(const std::string& message) const;
};
