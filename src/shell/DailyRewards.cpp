/*
 * Decides whether the due day of the reward cycle can be claimed, pays it and paints the panel.
 * The due time lives in nextReward_ and in PlayerPrefs; the day index is read from PlayerPrefs
 * each time it is needed. Start loads this state, and Claim loads it again before paying and then
 * stores the next due time and day. Update polls the clock, repaints the day buttons when
 * readiness flips and rewrites the countdown. Time comes in through Now, so a replaced wallClock
 * drives the whole panel.
 */
#include "shell/DailyRewards.h"

#include <chrono>
#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"
#include "shell/FC_CustomRewardMethods.h"
#include "shell/FC_DailyRewardButton.h"
#include "shell/MenuServices.h"
#include "shell/RewardDate.h"

using namespace platform;

DailyRewards* DailyRewards::instance = nullptr;
std::function<int64_t()> DailyRewards::wallClock;

namespace {
const char* const kNextKey = ProfileKeys::NextReward_Datetime;
const char* const kClaimKey = ProfileKeys::Reward_Claim_Datetime;
const char* const kIndexKey = ProfileKeys::Next_Reward_Index;
}  // namespace

int64_t DailyRewards::Now() {
    if (wallClock) return wallClock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void DailyRewards::Start() {
    instance = this;
    if (!rewardMethods) rewardMethods = gameObject()->GetComponent<FC_CustomRewardMethods>();
    // Loading comes before painting, because the button colours depend on nextReward_.
    LoadState();
    RefreshButtons();
}

void DailyRewards::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Rewrites the stored entries only; the caller must also set nextReward_ to the current time, as
// LoadState does, so that day 1 is due at once.
void DailyRewards::ResetCycle(const std::string& why) {
    Log::Error("DailyRewards: " + why + "; starting the reward cycle again at day 1");
    PlayerPrefs::SetInt(kIndexKey, 0);
    PlayerPrefs::SetString(kNextKey, reward_date::Format(Now()));
    PlayerPrefs::SetString(kClaimKey, "");
}

void DailyRewards::LoadState() {
    const int64_t now = Now();
    if (!PlayerPrefs::HasKey(kNextKey)) {
        nextReward_ = now;  // first run: day 1 is due at once
        return;
    }
    const std::string stored = PlayerPrefs::GetString(kNextKey);
    auto next = reward_date::Parse(stored);
    const int index = PlayerPrefs::GetInt(kIndexKey);
    if (!next) {
        ResetCycle("stored date '" + stored + "' does not parse");
        nextReward_ = now;
        return;
    }
    // With a cycle of 7 the valid days are 0 to 6; a stored -1 or 7 restarts the cycle.
    if (index < 0 || index >= cycleLength) {
        ResetCycle(Str("stored day ", index, " is outside the cycle"));
        nextReward_ = now;
        return;
    }
    nextReward_ = *next;
    // With a daily period, a due time 86400 s ahead, as right after a claim, is left alone; one
    // 100000 s ahead is cut to 86400.
    if (nextReward_ - now > periodSeconds) {
        // The clock went back since the last claim: wait one period from now, never longer.
        Log::Warning(Str("DailyRewards: clock is behind the last claim, next reward in one period"));
        nextReward_ = now + periodSeconds;
        // Stored too, so that the next load counts down to this moment instead of pushing it a
        // full period away again.
        PlayerPrefs::SetString(kNextKey, reward_date::Format(nextReward_));
    }
}

bool DailyRewards::CanClaim() const {
    return Now() >= nextReward_;
}

int64_t DailyRewards::SecondsLeft() const {
    const int64_t left = nextReward_ - Now();
    return left > 0 ? left : 0;
}

int DailyRewards::DueIndex() const {
    return PlayerPrefs::GetInt(kIndexKey);
}

// Gives null when the due day lies beyond the button list or its entry is empty, so callers must
// test the result.
FC_DailyRewardButton* DailyRewards::DueButton() const {
    const int i = DueIndex();
    if (i < 0 || i >= static_cast<int>(rewardButtons.size())) return nullptr;
    return rewardButtons[i].get();
}

void DailyRewards::Claim() {
    // Re-read the clock at the press: the panel may have stayed open across the due time or a clock change.
    LoadState();
    if (!CanClaim()) {
        Log::Info(Str("DailyRewards: next reward in ", SecondsLeft(), " s"));
        return;
    }
    const int due = DueIndex();
    if (FC_DailyRewardButton* button = DueButton())
        Pay(*button);
    else
        Log::Error(Str("DailyRewards: due day ", due, " has no button, nothing paid"));
    const int64_t now = Now();
    // The wait counts from the claim, not from the old due time, so missed days do not pile up: a
    // claim at 1000 s with a period of 86400 makes 87400 the next due time.
    nextReward_ = now + periodSeconds;
    PlayerPrefs::SetString(kClaimKey, reward_date::Format(now));
    PlayerPrefs::SetString(kNextKey, reward_date::Format(nextReward_));
    // The remainder wraps the last day to the first: day 6 of 7 is followed by (6 + 1) % 7 = 0.
    PlayerPrefs::SetInt(kIndexKey, (due + 1) % cycleLength);
    RefreshButtons();
    menu_services::ShowMaxInterstial();
}

void DailyRewards::Pay(FC_DailyRewardButton& due) {
    if (!rewardMethods) {
        Log::Error("DailyRewards: no reward methods, nothing paid");
        return;
    }
    using R = FC_DailyRewardButton::_Reward;
    switch (due._reward) {
        case R::Cash:
            rewardMethods->GiveCashReward();
            break;
        case R::Diamond:
            rewardMethods->GiveDiamondReward();
            break;
        case R::Special:
            rewardMethods->GiveSpecialReward();
            break;
        case R::SpecialReward:
            rewardMethods->GiveSpecialRewardCar();
            break;
        default:
            Log::Error("DailyRewards: the due day has an unknown reward kind, nothing paid");
    }
}

void DailyRewards::Close() {
    gameObject()->SetActive(false);
    menu_services::ShowMaxInterstial();
}

// The due day is highlighted only once it can be claimed; until then it looks like the later days.
// With day 2 due but not ready, buttons 0 and 1 are claimed and the rest waiting. After the wrap
// to day 0 no button shows as claimed.
void DailyRewards::RefreshButtons() {
    const int due = DueIndex();
    const bool ready = CanClaim();
    for (int i = 0; i < static_cast<int>(rewardButtons.size()); ++i) {
        FC_DailyRewardButton* b = rewardButtons[i].get();
        if (!b) continue;
        if (auto* img = b->gameObject()->GetComponent<Image>())
            img->color = i < due ? claimedColor : (i == due && ready ? dueColor : waitingColor);
    }
}

void DailyRewards::Update() {
    const bool ready = CanClaim();
    // Repainting on a flip only spares an image lookup for each button on every frame.
    if (ready != shownReady_) {
        shownReady_ = ready;
        RefreshButtons();
    }
    if (claimButton) claimButton->interactable = ready;
    if (!timerText) return;
    if (ready) {
        timerText->text = "Claim your reward!";
        return;
    }
    const int64_t left = SecondsLeft();
    char buf[48];
    // Minutes and seconds are remainders, hours are not: 3725 s reads 01:02:05 and a full day
    // reads 24:00:00.
    std::snprintf(buf, sizeof buf, "Next reward in %02d:%02d:%02d", static_cast<int>(left / 3600),
                  static_cast<int>(left / 60 % 60), static_cast<int>(left % 60));
    timerText->text = buf;
}
