#pragma once
#include <string>
#include <vector>

#include "garage/VehicleData.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/UI.h"

class StuntsEventsManager;

// The main menu's controller: the top bar, the first-run panels, the rating prompt, mode selection, the
// level grids' panels, settings and exit screens, and the way into the garage.
class Manu_Handler : public platform::Component {
public:
    static Manu_Handler* instance;

    platform::Ref<StuntsEventsManager> stuntsEventsManager;
    platform::Ref<platform::Text> TotalCash, TotalDiamond;
    platform::Ref<platform::Text> NumberofUnlockedCars, anim;
    platform::Ref<platform::GameObject> MainTopBar_Panel, TopBarAnimation, Scroller_Garage_Panel;
    platform::Ref<platform::GameObject> EventsSelectionCanvas;
    platform::Ref<platform::GameObject> StuntsEventsPanel, MegaRampsEventsPanel, ParkingEventsPanel;
    platform::Ref<platform::GameObject> PoliceChaseWarningPanel, PoliceChase_Lockicon;
    platform::Ref<platform::GameObject> Settings_Panel, Settings_TopBar_ToEnable, Settings_TopBar_ToDisable;
    platform::Ref<platform::GameObject> Exit_Panel, ExitPanel_TopBar_ToEnable, ExitPanel_TopBar_ToDisbale;
    platform::Ref<platform::GameObject> RateUsScreen, DemoInfo;
    platform::Ref<platform::GameObject> PrivacyPanel, avatarPanel, infoPanel, DailyRewardPanel;
    platform::Ref<platform::Image> avatrimg;
    std::vector<platform::Ref<platform::Image>> avatrBtn;
    std::vector<platform::Ref<platform::Image>> avatrSelectImg;
    platform::Ref<platform::GameObject> saveBtnAvatr;
    platform::Ref<platform::InputField> nameInput, ageInput;
    // Says why the player info was not taken (an empty name, an age outside 1 to 120).
    platform::Ref<platform::Text> infoMessage;
    std::vector<platform::Ref<platform::Tween>>
        DAnimations;  // work list of PlayAnimations, empty between calls

    // The menu's own camera (the fly-through behind the main view). The garage's screens and cameras are
    // the garage's: the menu only says when the garage opens and closes.
    platform::Ref<platform::GameObject> RendererCam;
    platform::Event<> onGarageOpened, onGarageClosed;

    float currentFOV = 40;
    float requiredFOV = 40;
    bool canStartFOV = false;
    float fovSpeed = 1;

    // Store page and privacy notice, from the game's link settings.
    std::string storePageUrl;
    std::string privacyUrl;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Mode selection and gameplay.
    void GoToEventSelection();
    void EventSelectionBack_Btn();
    void StuntsEvents_Btn();
    void MegaRampsEvents_btn();
    void ParkingEvents_Btn();
    void StuntsEventsBack_Btn();
    void MegaRampsEventsBack_Btn();
    void ParkingEventsBack_Btn();
    void Gameplay();
    void PoliceChaseMode(const std::string& SceneName);
    void GoToGameplay(const std::string& SceneName);

    // Settings, exit and rating.
    void Settings_Btn();
    void Settings_Back();
    void Exit_Btn();
    void Exit_Yes();
    void Exit_No();
    void RateNow();
    void RateLater();

    // First-run panels.
    void ViewPrivacy();
    void AcceptPrivacy();
    void AvatrSelect(int i);
    void SaveAvatr();
    void InfoSave();
    static constexpr const char* kNoBrowser = "No browser could be opened. The address is ";
    // Opens a page in the browser, or shows its address when no browser opens.
    static void OpenLink(const std::string& url);
    // Why a name and age cannot be taken, or empty when they can.
    static std::string PlayerInfoProblem(const std::string& name, const std::string& age);

    // Garage entry and exit.
    void Garage_Btn();
    void Garage_Back_Btn();

    void PlayAnimations(platform::GameObject* parent);
    void ApplyFOVSettings(float fov);

    // The stunt levels that must be completed before the police chase opens.
    int StuntLevelCount() const;
    // Balance text: decimal, with a leading "0" below 10.
    static std::string BalanceText(int value);

private:
    void ShowOwnedCars();
    void ResetScreens();
    void FovStep();
    void StartZoom(float fov);
};
