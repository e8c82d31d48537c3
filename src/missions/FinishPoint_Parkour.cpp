/*
 * Turns the first touch of the Player-tagged car into a stored result and then into the show at
 * the end of the level. OnTriggerEnter stops the timer and writes money, time, unlock and stars
 * within one call, so the result does not depend on the waits that follow. FinishSequence then
 * runs as a routine that changes only the scene. The managers are reached through their static
 * instances and may be absent: the profile is written all the same, with zero rewards or a 00:00
 * time in place of what they would have supplied.
 */
#include "missions/FinishPoint_Parkour.h"

#include "missions/ParkourMission.h"
#include "missions/StarAward.h"
#include "missions/StuntsMissionManager.h"
#include "missions/TimeManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/physics/Rigidbody.h"
#include "profile/Balance.h"
#include "profile/LevelKeys.h"
#include "profile/LevelUnlock.h"
#include "profile/ProfileKeys.h"
#include "profile/StarRule.h"
#include "services/AnalyticsManager.h"

using namespace platform;

namespace {
void SendLevel(const char* name, int level) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->Levels(name, level);
}

void RaiseUnlock(const char* selectedKey, const char* unlockedKey, const char* event) {
    int selected = PlayerPrefs::GetInt(selectedKey, 0);
    SendLevel(event, selected);
    int unlocked = PlayerPrefs::GetInt(unlockedKey, 0);
    // Only finishing the newest open level opens another: with 3 unlocked, finishing 3 stores 4,
    // while replaying 1 leaves 3. The event above is sent in both cases.
    if (selected == unlocked) PlayerPrefs::SetInt(unlockedKey, unlocked + 1);
}
}  // namespace

void FinishPoint_Parkour::OnTriggerEnter(Collider& other) {
    if (finished_ || !other.CompareTag("Player")) return;
    finished_ = true;
    // Has to stay a local of this function: its scope takes in each profile write down to the last
    // one, the stars.
    PlayerPrefs::Change result;  // the level's whole result reaches the profile as one transaction
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);

    TimeManager* timer = TimeManager::instance;
    if (timer) {
        // Stopped before the minute and second texts are read further down, so the stored time is
        // the one at the line.
        timer->StartTimer = false;
        if (timer->TimerUI) timer->TimerUI->SetActive(false);
    } else {
        Log::Error("TimeManager instance not found at the finish; the run is recorded as 00:00.");
    }
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    if (mm) {
        if (mm->FinishPoint_Horn) mm->FinishPoint_Horn->Play();
        if (mm->PlayerControls) mm->PlayerControls->SetActive(false);
        if (mm->PlayerCamera && mm->PlayerCamera->useCinematicCamera)
            mm->PlayerCamera->SetMode(VehicleCamera::Mode::Cinematic);
    } else {
        Log::Error("StuntsMissionManager instance not found at the finish.");
    }

    ParkourMission* course = ParkourMission::instance;
    int cash = course ? course->MissionCompleteReward_Cash : 0;
    int diamonds = course ? course->MissionCompleteReward_Diamond : 0;
    Balance::Add(ProfileKeys::TotalCash, cash);
    Balance::Add(ProfileKeys::TotalDiamond, diamonds);
    if (mm) mm->ShowLevelCash(cash);
    if (mm && mm->Diamond_Reward_Txt) mm->Diamond_Reward_Txt->text = std::to_string(diamonds);

    // A mega-ramp finish records under the mega-ramp selection's number and its own keys, so it never
    // overwrites the stunt course of the same number.
    const bool mega = PlayerPrefs::GetInt(ProfileKeys::megastunts, 0) == 1;
    // Time and stars must be given the same n and records, or one run's result would be split
    // between two courses.
    const CourseRecords records = mega ? CourseRecords::MegaRamps : CourseRecords::Stunts;
    int n = PlayerPrefs::GetInt(
        mega ? ProfileKeys::CurrentSelectedMegaStuntEvent : ProfileKeys::CurrentSelectedStuntEvent, 0);
    std::string minutes = timer && timer->minuteTxt ? timer->minuteTxt->text : "00";
    std::string seconds = timer && timer->secondTxt ? timer->secondTxt->text : "00";
    LevelKeys::SetTime(n, minutes + ":" + seconds, records);

    if (PlayerPrefs::GetInt(ProfileKeys::stunts, 0) == 1)
        RaiseUnlock(ProfileKeys::CurrentSelectedStuntEvent, ProfileKeys::TotalUnlockedEvents_Stunts,
                    "CompleteStuntLevel,");
    if (PlayerPrefs::GetInt(ProfileKeys::megastunts, 0) == 1)
        RaiseUnlock(ProfileKeys::CurrentSelectedMegaStuntEvent, ProfileKeys::TotalUnlockedMegaEvents_Stunts,
                    "CompleteMegaStuntLevel,");

    int stars = StarRule::StarsFor(timer ? timer->minuteCount : 0);
    if (timer && timer->starFx) timer->starFx->Show(stars);
    LevelKeys::SetStars(n, stars, records);

    StartRoutine(FinishSequence());
}

Routine FinishPoint_Parkour::FinishSequence() {
    co_await WaitSeconds{0.2};
    // The car rolls on for 0.2 seconds before it is made kinematic, which takes it out of the
    // reach of forces and holds it for the complete screen.
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    if (mm && mm->currentPlayer)
        if (auto* rb = mm->currentPlayer->GetComponent<Rigidbody>()) rb->SetKinematic(true);
    co_await WaitSeconds{1.8};
    // Fetched again because the manager may have gone during the wait; the pointer from before it
    // must not be reused.
    mm = StuntsMissionManager::instance;
    if (!mm) co_return;
    if (mm->FinishPoint_Music) mm->FinishPoint_Music->Play();
    if (mm->GameplayMusic) mm->GameplayMusic->Stop();
    if (mm->VictoryEffects) mm->VictoryEffects->SetActive(true);
    if (mm->MissionCompleteScreen) mm->MissionCompleteScreen->SetActive(true);
}
