/*
 * Builds the settings screen and the quit prompt. Sliders, option rows and control scheme buttons
 * come from small helpers and are then wired to a Settings_Handler, which sits on an object of its
 * own. Both panels also get a pair of header animation objects: one for opening, and one that
 * finishes closing the panel when its tween ends. The controller receives references to the panels
 * and to these animation objects.
 */
#include "platform/Tween.h"
#include "scenes/MainMenuParts.h"
#include "shell/DisbaleEnableImg.h"
#include "shell/GhostCarOption.h"
#include "shell/Manu_Handler.h"
#include "shell/Settings_Handler.h"

using namespace platform;

namespace scenes::main_menu {

namespace {

Slider* VolumeRow(GameObject* parent, const std::string& name, const std::string& label, float y,
                  float initial) {
    ui::Label(parent, name + "_Label", label, ui::Rect::Centered(-420, y, 220, 50), 28, ui::colors::TextLight,
              TextAnchor::MiddleLeft);
    // The range starts at 0.0001, so the lowest position does not report a plain zero.
    Slider* s = ui::Slider(parent, name, ui::Rect::Centered(-130, y, 340, 28), 0.0001f, 1.0f, initial);
    // The bar's fill follows the value.
    if (Transform* fill = s->gameObject()->transform().Find("Fill")) {
        Ref<Image> img(fill->gameObject()->GetComponent<Image>());
        if (img) {
            img->type = Image::Type::Filled;
            img->fillMethod = Image::FillMethod::Horizontal;
            // Set once by hand, because the listener below is added after the slider already has
            // its initial value and would not hear of it.
            img->SetFillAmount(s->normalizedValue());
            Ref<Slider> slider(s);
            // The fill follows the normalized value, not the raw one passed in, because the range
            // does not start at zero. Both objects are held by checked references, so the callback
            // is harmless once either is gone.
            s->onValueChanged.Add([img, slider](float) {
                if (img && slider) img->SetFillAmount(slider->normalizedValue());
            });
        }
    }
    return s;
}

// A button cycling one option, with the option's label under it (the label pulses when it changes).
Text* OptionRow(GameObject* parent, const std::string& name, const std::string& caption, float y,
                Button** button) {
    ui::Label(parent, name + "_Caption", caption, ui::Rect::Centered(200, y, 240, 50), 28,
              ui::colors::TextLight, TextAnchor::MiddleLeft);
    *button = ui::Button(parent, name, "", ui::Rect::Centered(440, y, 200, 60), ui::colors::Button);
    Text* label = ui::Label((*button)->gameObject(), name + "_Text", "", ui::Rect::Stretch(4), 26);
    Tween* pulse = Tween::Scale(label->gameObject(), Vec3(1.25f), Vec3(1.0f), 0.25f, "Scale");
    // Off on enable, so opening the screen does not pulse the label; the tween has to be played
    // explicitly.
    pulse->playOnEnable = false;
    return label;
}

// A control scheme button: the image tinted when selected and an animated part that grows out or in.
void SchemeButton(GameObject* parent, const std::string& name, const std::string& label, float x,
                  Button** button, Image** img, Image** anim) {
    *button = ui::Button(parent, name, "", ui::Rect::Centered(x, -205, 220, 90), Color::White());
    *img = (*button)->gameObject()->GetComponent<Image>();
    // The part is inset by 8, so the button's own image, the one that gets tinted, stays visible
    // as a border round it.
    Image* part = ui::Panel((*button)->gameObject(), name + "_Anim", ui::Rect::Stretch(8),
                            Color(0.12f, 0.15f, 0.22f, 1));
    part->raycastTarget = false;
    ui::Label(part->gameObject(), "Text", label, ui::Rect::Stretch(4), 26);
    // Both tweens live on one object, so their names tell them apart. Their ends meet: out goes
    // from 1.0 to 0.9 and in goes back from 0.9 to 1.0, so one can follow the other without a
    // jump.
    Tween* out = Tween::Scale(part->gameObject(), Vec3(1.0f), Vec3(0.9f), 0.2f, "ScaleOut");
    out->playOnEnable = false;
    Tween* in = Tween::Scale(part->gameObject(), Vec3(0.9f), Vec3(1.0f), 0.2f, "ScaleIn");
    in->playOnEnable = false;
    *anim = part;
}

// Opening and closing animation objects of a screen's header: the closing one finishes closing the screen.
void HeaderAnimations(GameObject* screen, const std::string& openName, const std::string& closeName,
                      bool exitPanel, Ref<GameObject>& openRef, Ref<GameObject>& closeRef) {
    GameObject* open = ui::Node(screen, openName, ui::Rect::Stretch());
    Tween::Scale(open, Vec3(1.0f, 0.0f, 1.0f), Vec3(1.0f), 0.25f);
    auto* openHandler = open->AddComponent<DisbaleEnableImg>();
    Ref<DisbaleEnableImg> openRefHandler(openHandler);
    // GetComponent finds the tween added above, so that tween must be created before this line.
    open->GetComponent<Tween>()->onStart.Add([openRefHandler] {
        if (openRefHandler) openRefHandler->EnableImage();
    });

    GameObject* close = ui::Node(screen, closeName, ui::Rect::Stretch());
    Tween::Scale(close, Vec3(1.0f), Vec3(1.0f, 0.0f, 1.0f), 0.25f);
    auto* closeHandler = close->AddComponent<DisbaleEnableImg>();
    // Exactly one of the two flags is set, which tells the shared handler class which panel it
    // belongs to: the quit prompt passes true, the settings screen false.
    closeHandler->isExitPanel = exitPanel;
    closeHandler->isSettingsPanel = !exitPanel;
    closeHandler->ObjectToDisbale = close;
    Ref<DisbaleEnableImg> closeRefHandler(closeHandler);
    // Runs when the 0.25 second collapse ends, so the panel stays up throughout; acting earlier
    // would cut the animation short.
    close->GetComponent<Tween>()->onComplete.Add([closeRefHandler] {
        if (closeRefHandler) closeRefHandler->DisAbleImg();
    });
    // Left inactive so that opening the panel does not also play the closing tween, which would
    // end by closing it again.
    close->SetActive(false);
    // Both parameters refer to the controller's own fields, so these assignments are what hands it
    // the objects.
    openRef = open;
    closeRef = close;
}

}  // namespace

void BuildSettingsScreen(Build& b) {
    Manu_Handler* m = b.menu;
    GameObject* screen = Screen(b.canvas, "Settings_Panel", "SETTINGS");
    m->Settings_Panel = screen;
    HeaderAnimations(screen, "Settings_TopBar_ToEnable", "Settings_TopBar_ToDisable", false,
                     m->Settings_TopBar_ToEnable, m->Settings_TopBar_ToDisable);
    OnClick(BackButton(screen, "Settings_Back"), m, &Manu_Handler::Settings_Back);

    // The settings are applied on every menu start, so the handler lives outside the screen.
    GameObject* holder = GameObject::Create("SettingsManager");
    auto* s = holder->AddComponent<Settings_Handler>();

    // The pop-in scales this body alone; the control scheme buttons are added to the screen itself
    // and keep out of it.
    GameObject* body = ui::Node(screen, "SettingsBody", ui::Rect::Centered(0, 40, 1200, 400));
    PopIn(body);
    ui::Label(body, "VolumeHeader", "SOUND", ui::Rect::Centered(-300, 170, 400, 50), 32, ui::colors::Accent);
    // The slider rows and the option rows use the same heights, 100 down to -110 in steps of 70,
    // so the two columns line up.
    s->GeneralVol_Slider = VolumeRow(body, "GeneralVol_Slider", "MASTER", 100, 1.0f);
    s->MusicVol_Sider = VolumeRow(body, "MusicVol_Sider", "MUSIC", 30, 0.7f);
    s->DrivingVol_Slider = VolumeRow(body, "DrivingVol_Slider", "ENGINE", -40, 0.8f);
    s->SfxVol_Sider = VolumeRow(body, "SfxVol_Sider", "EFFECTS", -110, 1.0f);
    Ref<Settings_Handler> sh(s);
    // Added after the sliders got their starting values, so building the screen does not itself
    // call the volume setters.
    s->GeneralVol_Slider->onValueChanged.Add([sh](float v) {
        if (sh) sh->SetVolume_General(v);
    });
    s->MusicVol_Sider->onValueChanged.Add([sh](float v) {
        if (sh) sh->SetVolume_Music(v);
    });
    s->DrivingVol_Slider->onValueChanged.Add([sh](float v) {
        if (sh) sh->SetVolume_Driving(v);
    });
    s->SfxVol_Sider->onValueChanged.Add([sh](float v) {
        if (sh) sh->SetVolume_Sfx(v);
    });

    ui::Label(body, "GraphicsHeader", "GRAPHICS", ui::Rect::Centered(320, 170, 400, 50), 32,
              ui::colors::Accent);
    Button* quality = nullptr;
    Button* aa = nullptr;
    Button* shadows = nullptr;
    s->GraphicsQuality_Text = OptionRow(body, "GraphicsQuality", "QUALITY", 100, &quality);
    s->Antialiacing_Text = OptionRow(body, "Antialiacing", "ANTI-ALIASING", 30, &aa);
    s->Shadows_Text = OptionRow(body, "Shadows", "SHADOWS", -40, &shadows);
    OnClick(quality, s, &Settings_Handler::SetQuality);
    OnClick(aa, s, &Settings_Handler::SetAntialiacing);
    OnClick(shadows, s, &Settings_Handler::SetShadowSettings);
    Button* ghost = nullptr;
    // Placed on the holder like the settings handler, so hiding the screen does not disable it.
    auto* ghostOption = holder->AddComponent<GhostCarOption>();
    ghostOption->label = OptionRow(body, "GhostCar", "GHOST CAR", -110, &ghost);
    OnClick(ghost, ghostOption, &GhostCarOption::Toggle);

    ui::Label(screen, "ControlsHeader", "CONTROLS", ui::Rect::Centered(0, -130, 400, 50), 32,
              ui::colors::Accent);
    Button* arrows = nullptr;
    Button* steering = nullptr;
    Button* tilt = nullptr;
    // These hold no value until SchemeButton writes them, so the three calls must come before the
    // assignments that read them.
    Image *arrowsImg, *steeringImg, *tiltImg, *arrowsAnim, *steeringAnim, *tiltAnim;
    SchemeButton(screen, "Arrows_Btn", "ARROWS", -260, &arrows, &arrowsImg, &arrowsAnim);
    SchemeButton(screen, "Steering_Btn", "STEERING", 0, &steering, &steeringImg, &steeringAnim);
    SchemeButton(screen, "Tilt_Btn", "TILT", 260, &tilt, &tiltImg, &tiltAnim);
    s->arrows_img = arrowsImg;
    s->steering_img = steeringImg;
    s->tilt_img = tiltImg;
    s->arrows_btn = arrows->gameObject();
    s->steering_btn = steering->gameObject();
    s->tilt_btn = tilt->gameObject();
    s->arrows_imgAnim = arrowsAnim;
    s->steering_imgAnim = steeringAnim;
    s->tilt_imgAnim = tiltAnim;
    OnClick(arrows, s, &Settings_Handler::SetArrowControls);
    OnClick(steering, s, &Settings_Handler::SetSteeringControls);
    OnClick(tilt, s, &Settings_Handler::SetTiltControls);

    screen->SetActive(false);
}

void BuildExitPrompt(Build& b) {
    Manu_Handler* m = b.menu;
    // Built on the popup canvas, so it appears over the main screens, unlike the settings screen,
    // which is one of them.
    GameObject* prompt =
        Dialog(b.popups, "Exit_Panel", "QUIT GAME", "Are you sure you want to quit?", 640, 340);
    m->Exit_Panel = prompt;
    HeaderAnimations(prompt, "ExitPanel_TopBar_ToEnable", "ExitPanel_TopBar_ToDisbale", true,
                     m->ExitPanel_TopBar_ToEnable, m->ExitPanel_TopBar_ToDisbale);
    GameObject* box = prompt->transform().Find("Box")->gameObject();
    OnClick(ui::Button(box, "Exit_Yes", "YES", ui::Rect::Anchored(0.5f, 0.0f, -130, 60, 200, 64),
                       ui::colors::Bad),
            m, &Manu_Handler::Exit_Yes);
    OnClick(ui::Button(box, "Exit_No", "NO", ui::Rect::Anchored(0.5f, 0.0f, 130, 60, 200, 64)), m,
            &Manu_Handler::Exit_No);
    prompt->SetActive(false);
}

}  // namespace scenes::main_menu
