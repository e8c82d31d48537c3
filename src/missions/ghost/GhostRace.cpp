/*
 * Records the current run on the fixed step while moving a ghost along the stored one, and looks
 * after what is seen on the frame update. FixedUpdate takes state_ from Waiting through Ready to
 * Running as the car and its engine turn up, then records, places the ghost and checks the finish,
 * in that order. Finished and TooLong are end states. Update builds the ghost car, fades it and
 * takes down the time read-out. A new best is written on another thread, and Update collects the
 * result.
 */
#include "missions/ghost/GhostRace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "garage/VehicleDataManager.h"
#include "missions/FinishPoint_Parkour.h"
#include "missions/ParkourMission.h"
#include "missions/StuntsMissionManager.h"
#include "missions/ghost/GhostFile.h"
#include "missions/ghost/GhostModel.h"
#include "missions/ghost/GhostStore.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

GhostRace* GhostRace::instance = nullptr;

namespace {
const Color kAhead(0.3f, 0.95f, 0.4f, 1);
const Color kBehind(1.0f, 0.35f, 0.3f, 1);
const Color kLevel(0.9f, 0.92f, 0.95f, 1);
}  // namespace

std::string GhostRace::DiffText(double seconds) {
    // Rounded to tenths first, so -0.04 reads "0.0 s" without a sign. The sign is written
    // separately because -8 / 10 is 0 and would lose it: -0.84 gives -8, then "-0.8 s".
    const long tenths = std::lround(seconds * 10);
    if (tenths == 0) return "0.0 s";
    char text[32];
    std::snprintf(text, sizeof text, "%c%ld.%ld s", tenths < 0 ? '-' : '+', std::labs(tenths) / 10,
                  std::labs(tenths) % 10);
    return text;
}

void GhostRace::Awake() {
    instance = this;
}

void GhostRace::Start() {
    // Governs only the ghost car and the read-out: a run is recorded and saved with ghosts off as
    // well.
    ghostsOn_ = PlayerPrefs::GetInt(ProfileKeys::HideGhost, 0) != 1;
    if (diffText) diffText->gameObject()->SetActive(false);
}

void GhostRace::OnDestroy() {
    CollectSave(true);  // a scene change waits for a best run still being written
    // Another instance may have taken the pointer by now, so it is cleared only while it still
    // points here.
    if (instance == this) instance = nullptr;
}

void GhostRace::Setup(GameObject* car) {
    const bool mega = PlayerPrefs::GetInt(ProfileKeys::megastunts, 0) == 1;
    run_ = GhostRecord{};
    run_.mode = mega ? GhostRecord::Mode::MegaRamps : GhostRecord::Mode::Stunts;
    run_.course = PlayerPrefs::GetInt(
        mega ? ProfileKeys::CurrentSelectedMegaStuntEvent : ProfileKeys::CurrentSelectedStuntEvent, 0);
    auto* record = car->GetComponent<VehicleDataManager>();
    run_.car = record ? record->vehicleIndex : 0;
    run_.stepSeconds = static_cast<float>(Time::fixedDeltaTime());
    ParkourMission* course = ParkourMission::instance;
    if (course) finish_ = course->gameObject()->GetComponentInChildren<FinishPoint_Parkour>(true);
    const int gates = course ? static_cast<int>(course->CheckPoints.size()) : 0;
    // run_ has to be filled by now: Load finds the file by its mode, course and car, and turns
    // down one whose step length or gate count differs.
    hasGhost_ = GhostStore::Load(Application::persistentDataPath(), run_, gates, ghost_);
    state_ = State::Ready;
}

void GhostRace::SetGhostShown(bool shown) {
    if (ghostCar_) ghostCar_->SetActive(shown && ghostsOn_);
}

void GhostRace::PlaceGhost(int step) {
    if (!hasGhost_ || ghost_.poses.empty()) return;
    // When this run outlasts the ghost's, the ghost waits at its last pose: step 620 against a
    // 500-step ghost gives 499.
    ghostStep_ = std::clamp(step, 0, ghost_.steps() - 1);
    if (GameObject* g = ghostCar_.get()) {
        const GhostPose& p = ghost_.poses[static_cast<size_t>(ghostStep_)];
        g->transform().SetPositionAndRotation(p.position, p.rotation);
    }
}

void GhostRace::Record(GameObject* car) {
    // Tested before anything is added, so a run holds at most 9000 steps, or 180 s at 0.02 s a
    // step. Nothing leads out of TooLong, so such a run never gets to Finish.
    if (run_.steps() >= GhostFile::kMaxSteps) {
        Log::Info(Str("This run is past ", GhostFile::kMaxSteps * run_.stepSeconds,
                      " s; it is not recorded as a ghost."));
        state_ = State::TooLong;
        return;
    }
    run_.poses.push_back({car->transform().position(), car->transform().rotation()});
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    // A default input is pushed when there is no controller, because GhostFile needs exactly one
    // input per pose.
    run_.inputs.push_back(mm && mm->car_Controller ? mm->car_Controller->appliedInput() : VehicleInput{});
    // A loop, so that gates reached in the same step each get an entry: with one gate recorded and
    // index 2 reached, two are added. Their step count includes the pose just pushed.
    if (ParkourMission* course = ParkourMission::instance)
        while (static_cast<int>(run_.gateSteps.size()) <= course->lastCheckpointReachedIndex) {
            const size_t gate = run_.gateSteps.size();
            run_.gateSteps.push_back(run_.steps());
            if (hasGhost_ && gate < ghost_.gateSteps.size()) ShowDiff(run_.steps(), ghost_.gateSteps[gate]);
        }
}

void GhostRace::FixedUpdate() {
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    GameObject* car = mm ? mm->currentPlayer.get() : nullptr;
    if (!car) return;
    // The state tests fall through, so a single step can set up, start and record the first pose.
    if (state_ == State::Waiting) Setup(car);
    if (state_ == State::Ready && mm->car_Controller && mm->car_Controller->engineRunning())
        state_ = State::Running;
    if (state_ != State::Running) return;
    Record(car);
    // Record may just have given the run up as too long.
    if (state_ != State::Running) return;
    // This is the index of the pose just recorded, so both cars stand at the same moment of their
    // runs.
    PlaceGhost(run_.steps() - 1);
    if (finish_ && finish_->finished()) Finish();
}

void GhostRace::Finish() {
    state_ = State::Finished;
    if (hasGhost_) ShowDiff(run_.steps(), ghost_.steps());
    // Fewer steps is faster, and a tie keeps the old ghost.
    if (hasGhost_ && ghost_.steps() <= run_.steps()) {
        Log::Debug(
            Str("Run of ", run_.seconds(), " s; the ghost's ", ghost_.seconds(), " s stays the best."));
        return;
    }
    // The file is synced to the disk before it replaces the old one: that wait is kept off the frame.
    save_ = std::async(std::launch::async, [dir = Application::persistentDataPath(), run = run_] {
        std::string error;
        return GhostStore::Save(dir, run, error) ? std::string() : (error.empty() ? "unknown error" : error);
    });
}

void GhostRace::CollectSave(bool wait) {
    if (!save_.valid()) return;
    if (!wait && save_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() leaves save_ invalid, so each result is logged once and saving() turns false.
    const std::string error = save_.get();
    if (error.empty())
        Log::Info(Str("New best run of ", run_.seconds(), " s kept as the course's ghost."));
    else
        Log::Error("The best run could not be kept as a ghost: " + error);
}

void GhostRace::ShowDiff(int ownSteps, int ghostSteps) {
    // Kept even when nothing is shown. 530 steps against the ghost's 570 at 0.02 s give -0.8,
    // which is ahead and so green.
    lastDiff_ = (ownSteps - ghostSteps) * static_cast<double>(run_.stepSeconds);
    if (!ghostsOn_ || !diffText) return;
    diffText->text = DiffText(lastDiff_);
    // The same rounding as in DiffText, so a text of "0.0 s" gets the level colour.
    const long tenths = std::lround(lastDiff_ * 10);
    diffText->color = tenths < 0 ? kAhead : tenths > 0 ? kBehind : kLevel;
    diffText->gameObject()->SetActive(true);
    diffUntil_ = Time::time() + diffSeconds;
}

void GhostRace::Update() {
    CollectSave(false);
    StuntsMissionManager* mm = StuntsMissionManager::instance;
    // The read-out belongs to the road: it goes when its time is up or a screen comes over the course.
    auto covered = [mm] {
        for (const auto& screen : {mm->PauseScreen, mm->MissionFailedScreen, mm->MissionCompleteScreen})
            if (screen && screen->activeSelf()) return true;
        return false;
    };
    if (diffText && diffText->gameObject()->activeSelf() && (Time::time() > diffUntil_ || (mm && covered())))
        diffText->gameObject()->SetActive(false);
    GameObject* car = mm ? mm->currentPlayer.get() : nullptr;
    if (ghostCar_ && car) FadeNear(*car);
    // The copy is taken once the car's own set-up (paint, rims, parts) has run.
    if (!hasGhost_ || !ghostsOn_ || ghostCar_ || !car || ++framesWithCar_ < 2) return;
    // framesWithCar_ is raised last in the test above, so it counts only updates where a ghost is
    // due and a car exists; the copy is made in the second of them.
    ghostCar_ = GhostModel::BuildMerged(car, "GhostCar", kAlpha);
    // A ghost built in mid-run joins at the current step instead of at the start.
    PlaceGhost(state_ == State::Running || state_ == State::Finished ? run_.steps() - 1 : 0);
    FadeNear(*car);
}

void GhostRace::FadeNear(GameObject& car) {
    auto* r = ghostCar_->GetComponent<MeshRenderer>();
    if (!r || !r->material()) return;
    // Inside the car it would only cloud the car's own paint: it fades out as it closes in.
    const float d = math::Distance(ghostCar_->transform().position(), car.transform().position());
    // Gives 0.4 from 3 m outwards, 0.2 at 2 m and 0 from 1 m inwards, where the renderer is
    // switched off.
    const float alpha = kAlpha * math::Clamp01((d - kFadeNear) / (kFadeFar - kFadeNear));
    r->SetEnabled(alpha > 0.01f);
    Color c = r->material()->color();
    // Skips changes too small to see. The material was made for the ghost alone in BuildMerged, so
    // the car's paint stays as it is.
    if (std::fabs(c.a - alpha) > 0.005f) {
        c.a = alpha;
        r->material()->SetColor(c);
    }
}
