/*
 * Switches the main menu's panels in answer to button presses and keeps the player's choices in
 * the preferences. OnEnable settles the rating prompt and the info panel, Start restores the
 * player's details and picks the next first-run step, and Update redraws the balances and moves
 * the camera zoom. Police chase and rewarded levels enter play through GoToGameplay, which hands
 * the scene to LoadingManager. Scene references may be unset: the local Show and Hide skip them,
 * and direct uses test them first.
 */
#include "shell/Manu_Handler.h"

#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Toast.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"
#include "shell/LoadingManager.h"
#include "shell/MenuServices.h"
#include "shell/StuntsEventsManager.h"

using namespace platform;

Manu_Handler* Manu_Handler::instance = nullptr;

namespace {
void Show(const Ref<GameObject>& obj, bool active = true) {
    if (obj) obj->SetActive(active);
}
void Hide(const Ref<GameObject>& obj) {
    Show(obj, false);
}
}  // namespace

std::string Manu_Handler::BalanceText(int value) {
    return Balance::Display(value);
}

int Manu_Handler::StuntLevelCount() const {
    // Without a stunt grid the count is 0, a threshold that any stored value from 0 up meets, so
    // the police chase is then open.
    return stuntsEventsManager ? stuntsEventsManager->LevelCount() : 0;
}

void Manu_Handler::OnEnable() {
    instance = this;
    // Seeded once, so a new profile shows one car when ShowOwnedCars has no catalogue to ask.
    if (!PlayerPrefs::HasKey(ProfileKeys::TotalUnlockedCars))
        PlayerPrefs::SetInt(ProfileKeys::TotalUnlockedCars, 1);
    // Until the player rates, each enable adds one, and from the third on the prompt shows.
    // RateLater puts the counter back to 0, so the prompt returns on the third enable after that.
    // GameRated counts by its presence, not its value.
    if (!PlayerPrefs::HasKey(ProfileKeys::GameRated)) {
        const int count = PlayerPrefs::GetInt(ProfileKeys::RatingCounter) + 1;
        PlayerPrefs::SetInt(ProfileKeys::RatingCounter, count);
        if (count >= 3) {
            Show(RateUsScreen);
            if (RateUsScreen) PlayAnimations(RateUsScreen.get());
        } else {
            Hide(RateUsScreen);
        }
    }
    if (PlayerPrefs::GetInt(ProfileKeys::DemoInfo) != 0) {
        Hide(DemoInfo);
    } else {
        Show(DemoInfo);
        if (DemoInfo) PlayAnimations(DemoInfo.get());
        // Written as soon as the panel is shown, so the next enable hides it whether or not the
        // player did anything with it.
        PlayerPrefs::SetInt(ProfileKeys::DemoInfo, 1);
    }
    ShowOwnedCars();
}

void Manu_Handler::Start() {
    int charc = PlayerPrefs::GetInt(ProfileKeys::Charc);
    if (charc < 0 || charc >= static_cast<int>(avatrBtn.size())) {
        Log::Error(Str("Manu_Handler: Charc = ", charc, " is not an avatar, showing avatar 0"));
        // Index 0 is chosen even when there are no avatars, which is why the size is tested again
        // before the list is read.
        charc = 0;
    }
    if (avatrimg) {
        avatrimg->gameObject()->SetActive(true);
        if (charc < static_cast<int>(avatrBtn.size()) && avatrBtn[charc])
            avatrimg->sprite = avatrBtn[charc]->sprite;
    }
    if (nameInput) nameInput->SetText(PlayerPrefs::GetString(ProfileKeys::name));
    if (ageInput) ageInput->SetText(PlayerPrefs::GetString(ProfileKeys::age));

    const int policy = PlayerPrefs::GetInt(ProfileKeys::policy);
    // Policy 0 means the notice has not been accepted. Once it is accepted, the avatar step opens
    // at every start while StartPanel is 0; Garage_Btn sets it to 1.
    if (policy == 0) {
        Show(PrivacyPanel);
    } else if (policy == 1 && PlayerPrefs::GetInt(ProfileKeys::StartPanel) == 0) {
        Hide(PrivacyPanel);
        Show(avatarPanel);
    }
    if (MainTopBar_Panel) PlayAnimations(MainTopBar_Panel.get());
    ResetScreens();
    // Cleared at each menu start so that an earlier chase does not mark the next level played;
    // PoliceChaseMode sets it again.
    PlayerPrefs::SetInt(ProfileKeys::PoliceChaseGameplay, 0);
    menu_services::UnPauseAudio();
    menu_services::BannerShow();
}

void Manu_Handler::ResetScreens() {
    // Every screen is activated once so its components register before the player can open it, and the
    // menu always starts on its main view. The garage does the same for its screens.
    const Ref<GameObject> screens[] = {MainTopBar_Panel, EventsSelectionCanvas, Settings_Panel};
    for (const auto& s : screens) Show(s);
    for (const auto& s : screens)
        if (!(s == MainTopBar_Panel)) Hide(s);
}

void Manu_Handler::Update() {
    // Read from the preferences every frame, so a payment made elsewhere shows up without the menu
    // being told.
    if (TotalCash) TotalCash->text = BalanceText(PlayerPrefs::GetInt(ProfileKeys::TotalCash));
    if (TotalDiamond) TotalDiamond->text = BalanceText(PlayerPrefs::GetInt(ProfileKeys::TotalDiamond));
    if (canStartFOV) FovStep();
}

void Manu_Handler::OnDestroy() {
    // A newer menu may already have replaced the pointer, and that one must stay reachable.
    if (instance == this) instance = nullptr;
}

void Manu_Handler::ShowOwnedCars() {
    // The records say which cars are owned; the profile's counter only stands in without a catalogue.
    const std::string cars = std::to_string(
        menu_services::OwnedCarCount().value_or(PlayerPrefs::GetInt(ProfileKeys::TotalUnlockedCars)));
    if (NumberofUnlockedCars) NumberofUnlockedCars->text = cars;
    if (anim) anim->text = cars;
}

// --- mode selection ---

void Manu_Handler::GoToEventSelection() {
    menu_services::ShowAdmobInterstial();
    Show(EventsSelectionCanvas);
    Hide(MainTopBar_Panel);
    // With 20 stunt levels the stored value must reach 20; at 19 the lock icon is left alone.
    // PoliceChaseMode applies the same limit, so the two tests must change together.
    if (PlayerPrefs::GetInt(ProfileKeys::TotalUnlockedEvents_Stunts) >= StuntLevelCount())
        Hide(PoliceChase_Lockicon);
    Hide(PoliceChaseWarningPanel);
}

void Manu_Handler::EventSelectionBack_Btn() {
    Hide(EventsSelectionCanvas);
    Show(MainTopBar_Panel);
    Show(TopBarAnimation);
}

void Manu_Handler::StuntsEvents_Btn() {
    menu_services::AnalyticsMainMenu("StuntsMode");
    // The two flags are written as an opposite pair so that only one mode is marked;
    // MegaRampsEvents_btn writes the reverse, and ParkingEvents_Btn leaves both as they were.
    PlayerPrefs::SetInt(ProfileKeys::stunts, 1);
    PlayerPrefs::SetInt(ProfileKeys::megastunts, 0);
    Show(StuntsEventsPanel);
    Hide(EventsSelectionCanvas);
    if (StuntsEventsPanel) PlayAnimations(StuntsEventsPanel.get());
}

void Manu_Handler::MegaRampsEvents_btn() {
    menu_services::AnalyticsMainMenu("MegaStuntsMode");
    PlayerPrefs::SetInt(ProfileKeys::megastunts, 1);
    PlayerPrefs::SetInt(ProfileKeys::stunts, 0);
    Show(MegaRampsEventsPanel);
    Hide(EventsSelectionCanvas);
    if (MegaRampsEventsPanel) PlayAnimations(MegaRampsEventsPanel.get());
}

void Manu_Handler::ParkingEvents_Btn() {
    menu_services::AnalyticsMainMenu("ParkingStuntsMode");
    Show(ParkingEventsPanel);
    Hide(EventsSelectionCanvas);
    if (ParkingEventsPanel) PlayAnimations(ParkingEventsPanel.get());
}

void Manu_Handler::StuntsEventsBack_Btn() {
    Hide(StuntsEventsPanel);
    Show(EventsSelectionCanvas);
    if (EventsSelectionCanvas) PlayAnimations(EventsSelectionCanvas.get());
}

void Manu_Handler::MegaRampsEventsBack_Btn() {
    Hide(MegaRampsEventsPanel);
    Show(EventsSelectionCanvas);
    if (EventsSelectionCanvas) PlayAnimations(EventsSelectionCanvas.get());
}

void Manu_Handler::ParkingEventsBack_Btn() {
    Hide(ParkingEventsPanel);
    Show(EventsSelectionCanvas);
    if (EventsSelectionCanvas) PlayAnimations(EventsSelectionCanvas.get());
}

// Only reports the choice; no scene is started from here.
void Manu_Handler::Gameplay() {
    menu_services::AnalyticsMainMenu("SelectFreeRoam");
}

void Manu_Handler::PoliceChaseMode(const std::string& SceneName) {
    if (PlayerPrefs::GetInt(ProfileKeys::TotalUnlockedEvents_Stunts) < StuntLevelCount()) {
        Show(PoliceChaseWarningPanel);
        if (PoliceChaseWarningPanel) PlayAnimations(PoliceChaseWarningPanel.get());
        return;
    }
    // Set after the lock test, so a refused press changes no flag and starts no scene.
    PlayerPrefs::SetInt(ProfileKeys::PoliceChaseGameplay, 1);
    GoToGameplay(SceneName);
}

// The shared step into play, also used by the level grids for a rewarded level. LoadScene returns
// at once, so the menu keeps running behind the loading panel, and a second press during a load is
// ignored there.
void Manu_Handler::GoToGameplay(const std::string& SceneName) {
    menu_services::ShowMaxInterstial();
    if (LoadingManager::instance)
        LoadingManager::instance->LoadScene(SceneName);
    else
        Log::Error("Manu_Handler: no loading screen to start " + SceneName);
}

// --- settings, exit, rating ---

void Manu_Handler::Settings_Btn() {
    // The background fly-through camera belongs to the garage shop; it stops with it.
    Hide(Scroller_Garage_Panel);
    Hide(MainTopBar_Panel);
    Hide(Settings_TopBar_ToDisable);
    Show(Settings_TopBar_ToEnable);
    Show(Settings_Panel);
}

void Manu_Handler::Settings_Back() {
    Hide(Settings_TopBar_ToEnable);
    Show(Settings_TopBar_ToDisable);
}

void Manu_Handler::Exit_Btn() {
    Show(Exit_Panel);
    Show(ExitPanel_TopBar_ToEnable);
    Hide(Scroller_Garage_Panel);
    Hide(MainTopBar_Panel);
}

void Manu_Handler::Exit_Yes() {
    Application::Quit();
}

void Manu_Handler::Exit_No() {
    Hide(ExitPanel_TopBar_ToEnable);
    Show(ExitPanel_TopBar_ToDisbale);
}

void Manu_Handler::RateNow() {
    // Stored before the page is opened, so the rating prompt stops even if no browser can be
    // started.
    PlayerPrefs::SetInt(ProfileKeys::GameRated, 1);
    OpenLink(storePageUrl);
}

void Manu_Handler::RateLater() {
    PlayerPrefs::SetInt(ProfileKeys::RatingCounter, 0);
    Hide(RateUsScreen);
}

// --- first run ---

void Manu_Handler::ViewPrivacy() {
    OpenLink(privacyUrl);
}

void Manu_Handler::OpenLink(const std::string& url) {
    // With no browser to hand the page to, the player still gets the address.
    if (!Application::OpenURL(url)) Toast::Show(std::string(kNoBrowser) + url, 8, ToastPosition::Top);
}

void Manu_Handler::AcceptPrivacy() {
    PlayerPrefs::SetInt(ProfileKeys::policy, 1);
    Hide(PrivacyPanel);
    Show(avatarPanel);
}

void Manu_Handler::AvatrSelect(int i) {
    if (i < 0 || i >= static_cast<int>(avatrBtn.size())) {
        Log::Error(Str("Manu_Handler: avatar ", i, " does not exist"));
        return;
    }
    if (avatrimg) {
        avatrimg->gameObject()->SetActive(true);
        if (avatrBtn[i]) avatrimg->sprite = avatrBtn[i]->sprite;
    }
    // All marks go off before the chosen one goes on, so at most one is lit. The mark list may be
    // shorter than the avatar list and therefore gets its own bounds test.
    for (auto& mark : avatrSelectImg)
        if (mark) mark->gameObject()->SetActive(false);
    if (i < static_cast<int>(avatrSelectImg.size()) && avatrSelectImg[i])
        avatrSelectImg[i]->gameObject()->SetActive(true);
    // The choice is stored on the press itself; SaveAvatr only moves on to the next panel.
    PlayerPrefs::SetInt(ProfileKeys::Charc, i);
    Show(saveBtnAvatr);
}

void Manu_Handler::SaveAvatr() {
    Hide(avatarPanel);
    Show(infoPanel);
    menu_services::ShowAdmobInterstial();
}

// Checks both fields before writing either, so a bad age does not leave a new name behind. A field
// that is not wired reads as empty text and fails the check, which keeps the player on this panel.
void Manu_Handler::InfoSave() {
    const std::string problem = PlayerInfoProblem(nameInput ? nameInput->text() : std::string(),
                                                  ageInput ? ageInput->text() : std::string());
    // Runs on success too: an empty problem clears and hides the message left by an earlier
    // attempt.
    if (infoMessage) {
        infoMessage->text = problem;
        infoMessage->gameObject()->SetActive(!problem.empty());
    }
    if (!problem.empty()) return;
    if (nameInput) PlayerPrefs::SetString(ProfileKeys::name, nameInput->text());
    if (ageInput) PlayerPrefs::SetString(ProfileKeys::age, ageInput->text());
    Hide(infoPanel);
    Show(DailyRewardPanel);
    menu_services::HideCustomBanner();
}

std::string Manu_Handler::PlayerInfoProblem(const std::string& name, const std::string& age) {
    // A name made only of blanks is refused, but blanks around a real name pass and are stored as
    // typed.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) return "Please enter your name";
    // Checking for one to three digits first means stoi sees at most 999 and cannot throw.
    // Anything else becomes 0 and fails the range test: "007" gives 7 and passes, while "0", "121"
    // and "-5" are refused.
    const bool digits =
        !age.empty() && age.size() <= 3 && age.find_first_not_of("0123456789") == std::string::npos;
    const int years = digits ? std::stoi(age) : 0;
    if (years < 1 || years > 120) return "Please enter an age from 1 to 120";
    return {};
}

// --- garage entry and exit ---

// The menu's half: its own bar and camera make way; the garage shows its screens on the event.
void Manu_Handler::Garage_Btn() {
    menu_services::AnalyticsGarage("GarageEnter");
    ShowOwnedCars();
    Hide(MainTopBar_Panel);
    Hide(Scroller_Garage_Panel);
    Hide(RendererCam);
    // Entering the garage ends the first run: with StartPanel at 1, Start no longer opens the
    // avatar panel.
    PlayerPrefs::SetInt(ProfileKeys::StartPanel, 1);
    // Raised last, so listeners find the menu's bar and camera already off.
    onGarageOpened.Invoke();
}

void Manu_Handler::Garage_Back_Btn() {
    Show(MainTopBar_Panel);
    Show(Scroller_Garage_Panel);
    Show(RendererCam);
    // Counted again because the number of owned cars may have changed while the garage was open.
    ShowOwnedCars();
    onGarageClosed.Invoke();
}

// --- shared steps ---

void Manu_Handler::PlayAnimations(GameObject* parent) {
    if (!parent) return;
    // The tweens are gathered before any is restarted, and each Ref is tested again in case its
    // tween has gone by then. The list must be empty on entry, or tweens from another panel would
    // restart as well.
    for (Tween* t : Tween::CollectInHierarchy(parent)) DAnimations.emplace_back(t);
    for (auto& t : DAnimations)
        if (t) t->Restart();
    DAnimations.clear();
}

void Manu_Handler::ApplyFOVSettings(float fov) {
    StartZoom(fov);
}

// Only records the target; Update does the moving through FovStep. A call during a running zoom
// simply redirects it.
void Manu_Handler::StartZoom(float fov) {
    requiredFOV = fov;
    canStartFOV = true;
}

// Moves the main camera by fovSpeed per frame, not per second, so the pace follows the frame rate.
// The stop test uses the angle from before the step: going from 40 to 45 at speed 1, the frame
// that begins at 44 moves to 45 and clears canStartFOV. Starting from 40.5, the last step goes
// from 44.5 to 45.5 and the zoom ends there.
void Manu_Handler::FovStep() {
    Camera* cam = Camera::main();
    // With no main camera the request stays pending and is tried again next frame.
    if (!cam) return;
    currentFOV = cam->fieldOfView;
    if (currentFOV < requiredFOV) {
        cam->fieldOfView += fovSpeed;
        if (currentFOV >= requiredFOV - 1) canStartFOV = false;
    } else if (currentFOV > requiredFOV) {
        cam->fieldOfView -= fovSpeed;
        if (currentFOV <= requiredFOV + 1) canStartFOV = false;
    }
}
