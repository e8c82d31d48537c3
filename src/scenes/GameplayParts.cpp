/*
 * Builds the pieces that driving scenes have in common: sounds, result cards, the sun and camera
 * rig, the finish effect and the touch controls. Each function creates its objects, sets them up
 * and returns the one the caller needs, or fills the parent it was given. Screens and effects are
 * handed over hidden, so a scene shows them by activating the right object. The cameras share the
 * picture by depth: the chase view lies lowest, the slope view above it and the finish orbit on
 * top.
 */
#include "scenes/GameplayParts.h"

#include "garage/DragMouseOrbitAutomated.h"
#include "missions/ControlSchemeLayout.h"
#include "missions/FinishOrbitCamera.h"
#include "missions/OnScreenControlsFade.h"
#include "missions/SteeringWheelLook.h"
#include "missions/Vehicle_Elements.h"
#include "platform/KeyShortcut.h"
#include "platform/Meshes.h"
#include "platform/Tween.h"
#include "platform/vehicle/TouchControlButton.h"
#include "platform/vehicle/VehicleCamera.h"
#include "props/EffectTimeout.h"
#include "scenery/DistantHills.h"
#include "scenes/MenuArt.h"
#include "scenes/UiFactory.h"

using namespace platform;

namespace scenes::gameplay {

// Looks the clip up by name and leaves the source silent, so the caller decides when it plays.
AudioSource* Sound(GameObject* parent, const std::string& name, const char* clip, const char* group,
                   bool loop) {
    GameObject* go = GameObject::Create(name, parent);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = AudioLibrary::Get(clip);
    s->loop = loop;
    s->playOnAwake = false;
    s->outputGroup = group;
    return s;
}

// The returned card is not the object that was hidden: its parent, the full-screen backdrop, is.
// To show the screen, activate that parent; activating the card alone changes nothing on screen.
GameObject* Screen(GameObject* canvas, const std::string& name, const std::string& title,
                   const Color& accent) {
    Image* backdrop = ui::Panel(canvas, name, ui::Rect::Stretch(), ui::colors::Backdrop);
    GameObject* screen = backdrop->gameObject();
    Image* card = ui::Panel(screen, "Card", ui::Rect::Centered(0, 0, 720, 520));
    Tween::Scale(card->gameObject(), Vec3(0.6f), Vec3(1.0f), 0.35f)->ease = Ease::OutBack;
    ui::Label(card->gameObject(), "Title", title, ui::Rect::Centered(0, 200, 680, 80), 54, accent);
    screen->SetActive(false);
    return card->gameObject();
}

GameObject* SunAndCamera() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 1.1f;
    GameObject::Create("DistantHills")->AddComponent<DistantHills>();
    GameObject* rig = GameObject::Create("PlayerCamera");
    // The view camera sits on the rig itself, so the rig's first child is free for the slope view.
    rig->AddComponent<Camera>();
    // The stunt and parking scenes look from the camera only to draw.
    rig->AddComponent<VehicleCamera>()->PlaceOnlyWhenDrawn();
    // The steep-ramp view: higher and wider, off until the car drives onto a marked slope.
    GameObject* slope = GameObject::Create("SlopeCam", rig);
    slope->transform().SetLocalPosition(Vec3(0, 2.5f, -2.0f));
    slope->transform().SetLocalRotation(math::Euler(12, 0, 0));
    auto* slopeView = slope->AddComponent<Camera>();
    slopeView->fieldOfView = 70;
    slopeView->depth = 1;
    // Only the camera component is off, while its object stays active. Once enabled, depth 1 draws
    // it over the chase view.
    slopeView->SetEnabled(false);
    return rig;
}

// Confetti and finish camera share one hidden parent, so activating that parent starts both and
// deactivating it gives the picture back to the chase view.
GameObject* VictoryConfetti() {
    GameObject* victory = GameObject::Create("VictoryEffects");
    auto gold = std::make_shared<Material>("confetti");
    gold->SetColor(Color(1, 0.85f, 0.2f, 1));
    for (int i = 0; i < 6; ++i) {
        GameObject* bit = GameObject::Create("Confetti_" + std::to_string(i), victory);
        // Six pieces stand 2 apart, from -5 to 5, centred on the parent.
        bit->transform().SetLocalPosition(Vec3(-5.0f + 2.0f * i, 3.0f, 0));
        auto* r = bit->AddComponent<MeshRenderer>();
        r->mesh = meshes::Box(Vec3(0.3f));
        r->SetMaterial(gold);
        // Each piece rises from height 3 to 8 in 1.5 seconds, and a loop count of -1 repeats this
        // without end. The tween repeats the start position set above, so the first frame does not
        // jump.
        Tween::LocalMove(bit, Vec3(-5.0f + 2.0f * i, 3.0f, 0), Vec3(-5.0f + 2.0f * i, 8.0f, 0), 1.5f)->loops =
            -1;
    }
    // Behind the complete screen the view leaves the chase camera and circles the car; a drag turns it.
    GameObject* orbit = GameObject::Create("FinishOrbitCam", victory);
    auto* view = orbit->AddComponent<Camera>();
    view->depth = 2;  // over the chase and slope views while the finish is on
    auto* drag = orbit->AddComponent<DragMouseOrbitAutomated>();
    drag->AudtoRotateSpeed = 12;
    drag->yMinLimit = 8;
    drag->yMaxLimit = 30;
    orbit->AddComponent<FinishOrbitCamera>();
    victory->SetActive(false);
    return victory;
}

namespace {
Button* Pedal(GameObject* parent, const char* name, const char* label, TouchButton which,
              const ui::Rect& rect) {
    Button* pedal = ui::Button(parent, name, label, rect, ui::colors::ButtonDark);
    // The arrows steer, so the driving controls take no keyboard focus.
    pedal->navigable = false;
    pedal->gameObject()->AddComponent<TouchControlButton>()->button = which;
    return pedal;
}

// The wheel from full left to full right lock, painted once for the run.
const std::vector<SpritePtr>& WheelFrames() {
    // A static local is filled on the first call and shared by later ones, so a scene reload does
    // not paint the wheel again.
    static const std::vector<SpritePtr> frames = [] {
        std::vector<SpritePtr> f;
        // Nine frames in steps of 22.5 degrees: -4 gives -90, 0 gives the straight wheel and 4
        // gives 90.
        for (int i = -4; i <= 4; ++i) f.push_back(menu_art::SteeringWheel(i * 22.5f));
        return f;
    }();
    return frames;
}
}  // namespace

// Creates both kinds of steering, arrows and wheel, side by side in the same corner, and leaves
// the choice between them to the layout component. The pedals belong to neither kind and stay the
// same for both.
void TouchDrivingControls(GameObject* parent) {
    GameObject* arrows = ui::Node(parent, "ArrowSteering", ui::Rect::Stretch());
    Pedal(arrows, "Left_Btn", "<", TouchButton::Left, ui::Rect::Anchored(0, 0, 100, 100, 130, 130));
    Pedal(arrows, "Right_Btn", ">", TouchButton::Right, ui::Rect::Anchored(0, 0, 250, 100, 130, 130));

    Button* wheel = ui::Button(parent, "SteeringWheel_Btn", "", ui::Rect::Anchored(0, 0, 175, 140, 250, 250),
                               Color::White());
    wheel->navigable = false;
    wheel->capturesPointer = true;  // a drag past the rim keeps steering
    wheel->gameObject()->AddComponent<TouchSteeringWheel>();
    auto* look = wheel->gameObject()->AddComponent<SteeringWheelLook>();
    look->image = wheel->gameObject()->GetComponent<Image>();
    look->frames = WheelFrames();
    // The middle of nine frames is index 4, the wheel at 0 degrees, so it looks straight before
    // the first update.
    look->image->sprite = look->frames[look->frames.size() / 2];

    Pedal(parent, "Brake_Btn", "BRAKE", TouchButton::Brake, ui::Rect::Anchored(1, 0, -260, 90, 130, 110));
    Pedal(parent, "Gas_Btn", "GAS", TouchButton::Gas, ui::Rect::Anchored(1, 0, -100, 110, 130, 150));
    Pedal(parent, "Handbrake_Btn", "HB", TouchButton::Handbrake,
          ui::Rect::Anchored(1, 0, -260, 220, 100, 80));

    // The layout needs a handle on each scheme as a whole, which is why the arrows have a node of
    // their own.
    auto* layout = parent->AddComponent<ControlSchemeLayout>();
    layout->arrows = arrows;
    layout->wheel = wheel->gameObject();
}

// Adds the lights button to the touch controls and puts the fade on the outer node, so buttons a
// caller adds under the returned object fade along with the rest.
GameObject* DrivingControls(GameObject* canvas) {
    GameObject* controls = ui::Node(canvas, "PlayerControls", ui::Rect::Stretch());
    TouchDrivingControls(controls);
    // The lights key (pad Y) presses the lights button.
    Button* lights = ui::Button(controls, "Lights_Btn", "LIGHTS",
                                ui::Rect::Anchored(1, 0, -240, 330, 130, 60), ui::colors::ButtonDark, 22);
    // The instance is looked up at each press, so a press without a car in the scene is ignored.
    lights->onClick.Add([] {
        if (Vehicle_Elements::instance) Vehicle_Elements::instance->ToggleFrontLights();
    });
    lights->navigable = false;
    lights->gameObject()->AddComponent<KeyShortcut>()->keys = {KeyCode::L};
    controls->AddComponent<CanvasGroup>();
    controls->AddComponent<OnScreenControlsFade>();
    return controls;
}

GameObject* SpeedLines(GameObject* canvas) {
    Image* lines = ui::Panel(canvas, "SpeedParticles", ui::Rect::Stretch(), Color(1, 1, 1, 0.12f));
    // The overlay covers the whole screen, so without this it would swallow touches meant for the
    // controls below.
    lines->raycastTarget = false;
    // Takes the overlay away 1.2 seconds after it is shown, so the caller just has to activate it.
    lines->gameObject()->AddComponent<EffectTimeout>()->seconds = 1.2f;
    lines->gameObject()->SetActive(false);
    return lines->gameObject();
}

}  // namespace scenes::gameplay
