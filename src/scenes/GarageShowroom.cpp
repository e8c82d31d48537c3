/*
 * Sets up the garage's 3D showroom: the room with its stand and light, the points the camera looks
 * at, the cameras, the shop's tyre resources and sounds, and the catalogue's cars. BuildShowroom
 * runs the helpers in order and they share one Build, whose garage, menu, shop and selection
 * components must already exist because the helpers only fill in their fields. The focus points
 * come before the cameras, since the orbit camera takes the vehicle point as its target. The car
 * count and the largest vinyl, spoiler and scoop counts are left in Build.
 */
#include "garage/CameraPathAnimator.h"
#include "garage/CarRotate.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageMenu_Handler.h"
#include "garage/GarageResources.h"
#include "garage/Garage_Customization.h"
#include "garage/UltimateGarageCam.h"
#include "garage/VehicleCustomization.h"
#include "garage/VehicleParts.h"
#include "garage/VehicleSelection.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Meshes.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GarageScreensParts.h"
#include "scenes/MenuArt.h"
#include "shell/Manu_Handler.h"

using namespace platform;

namespace scenes::garage_screens {

namespace {
GameObject* Point(const std::string& name, const Vec3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    return go;
}
// Each object gets a material of its own, so colouring one leaves the others as they are.
GameObject* MeshObject(const std::string& name, MeshPtr mesh, const Color& colour, const Vec3& at) {
    GameObject* go = Point(name, at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    auto m = std::make_shared<Material>(name);
    m->SetColor(colour);
    r->SetMaterial(m);
    return go;
}
// Adds a new source on every call, so one object can carry several sounds. Play-on-awake is off so
// that building the scene stays silent.
AudioSource* Sound(GameObject* on, const char* clip) {
    auto* s = on->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->outputGroup = platform::AudioMixer::kSfx;
    s->clip = AudioLibrary::Get(clip);
    return s;
}
}  // namespace

namespace {
// The floor, the turntable stand and the light over it.
void BuildRoom() {
    // The floor lies at height 0 with nothing of the room beneath it, so it has no use for casting
    // a shadow.
    MeshObject("GarageFloor", meshes::Plane(40, 40, 4, {8, 8}), Color(0.16f, 0.17f, 0.2f, 1), Vec3(0, 0, 0))
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    // With a height of 0.08 and its centre at 0.04, the stand reaches from the floor up to 0.08,
    // the height at which PlaceCars sets the cars. Change these numbers together.
    MeshObject("GarageStand", meshes::Cylinder(3.3f, 0.08f, 48), Color(0.32f, 0.34f, 0.4f, 1),
               Vec3(0, 0.04f, 0));
    GameObject* sun = Point("GarageLight", Vec3(0, 6, 0));
    sun->transform().SetEulerAngles(Vec3(50, 30, 0));
    sun->AddComponent<Light>()->intensity = 1.1f;
}

// The points the garage camera looks at for the car and each part.
void PlaceFocusPoints(GarageMenu_Handler* g) {
    // All these positions are fixed offsets around the origin, where the cars stand, and do not
    // adapt to the size of a car. If the stand moves, they must move with it.
    g->vehicle = Point("GarageFocus_Vehicle", Vec3(0, 0.6f, 0));
    g->rims = Point("GarageFocus_Rims", Vec3(-0.8f, 0.35f, 1.25f));
    // Lies on the same side as the rims point but further out, at x -3.1 against -0.8.
    g->rimsView = Point("GarageView_Rims", Vec3(-3.1f, 0.7f, 2.4f));
    g->spoiler = Point("GarageFocus_Spoiler", Vec3(0, 1.0f, -1.9f));
    g->skooper = Point("GarageFocus_Skooper", Vec3(0, 1.1f, 0.9f));
    g->smoke = Point("GarageFocus_Smoke", Vec3(0.4f, 0.3f, -2.2f));
}

// The orbit camera, the unlocked car's turning camera and the menu background's camera loops.
void BuildCameras(Build& b) {
    GarageMenu_Handler* g = b.garage;
    if (GameObject* cam = g->panels.GarageCam.get()) {
        auto* orbit = cam->AddComponent<UltimateGarageCam>();
        orbit->MainTarget = g->vehicle;
        orbit->distance = 9;
        // The camera's starting position is copied into a separate object without a parent, so the
        // default stays put while the camera itself moves.
        orbit->DefaultPosition = Point("GarageCamDefault", cam->transform().position());
        cam->tag = "GarageCam";
    }
    if (GameObject* cam = g->panels.CarUnlockedCam.get()) cam->AddComponent<CarRotate>()->target = g->vehicle;

    // The menu background flies the main camera round the car along one of two loops.
    Manu_Handler* m = b.menu;
    // Without this camera there is nothing to fly, so no path is made and AnimationPaths gains no
    // entries.
    if (!m->RendererCam) return;
    const std::vector<std::vector<Vec3>> loops = {
        {{-6, 2.2f, -6}, {6, 2.6f, -6}, {6, 1.8f, 6}, {-6, 2.4f, 6}},
        {{0, 1.4f, -7.5f}, {7, 3.0f, 0}, {0, 1.6f, 7.5f}, {-7, 3.0f, 0}}};
    for (size_t i = 0; i < loops.size(); ++i) {
        auto* path = Point("CamPath_" + std::to_string(i), Vec3(0))->AddComponent<CameraPathAnimator>();
        path->target = m->RendererCam;
        path->points = loops[i];
        // Both paths drive the same camera, so they start switched off; two running at once would
        // compete for it.
        path->gameObject()->SetActive(false);
        b.shop->AnimationPaths.emplace_back(path);
    }
}

// Tyre resources and sounds of the shop.
void FillShopResources(Garage_Customization* shop, GameObject* catalogue) {
    // A null catalogue, a catalogue without the component and a component without content all end
    // in the same error branch below.
    auto* resources = catalogue ? catalogue->GetComponent<GarageResources>() : nullptr;
    if (resources && resources->content) {
        shop->tireMaterial = resources->content->tireMaterial;
        shop->TireTextures = resources->content->TireTextures;
        shop->TireNormalMap = resources->content->TireNormalMap;
    } else {
        Log::Error("Garage screens: no catalogue resources; the tyre shop is empty");
    }
    // The sounds and stars do not come from the catalogue, so they are set even when the tyre
    // resources could not be.
    GameObject* sounds = shop->gameObject();
    shop->BtnClick_ASouce = Sound(sounds, "click");
    shop->BtnClick_Clip = AudioLibrary::Get("click");
    shop->BtnClickBack_Clip = AudioLibrary::Get("click");
    shop->SaveDataAudio = Sound(sounds, "coin");
    shop->NotEnoughCashAudio = Sound(sounds, "fail");
    shop->Stars = {menu_art::Stars(1), menu_art::Stars(2), menu_art::Stars(3)};
}

// Every car of the catalogue on the stand, switched off until it is chosen; the shop's strips are sized
// for the car with the most vinyls, spoilers and scoops.
void PlaceCars(Build& b, GameObject* catalogue) {
    auto* info = catalogue ? catalogue->GetComponent<Data_Info_Handler>() : nullptr;
    const GarageData* data = info ? info->garageData.get() : nullptr;
    auto* visuals = catalogue ? catalogue->GetComponent<Vehicles_Data_Container>() : nullptr;
    if (!data) {
        Log::Error("Garage screens: no catalogue; the showroom is empty");
        // Leaving here keeps the car count, the three maxima and rewardedCarsIndex as they were on
        // entry.
        return;
    }
    b.carCount = static_cast<int>(data->Cars.size());
    for (int i = 0; i < b.carCount; ++i) {
        GameObject* car =
            GameObject::Instantiate(data->Cars[static_cast<size_t>(i)], Vec3(0, 0.08f, 0), Quat(1, 0, 0, 0));
        if (!car) continue;
        // A kinematic body is not moved by gravity or collisions, so the car keeps the height it
        // was placed at.
        if (auto* body = car->GetComponent<Rigidbody>()) body->SetKinematic(true);  // it stands on show
        car->SetActive(false);
        b.selection->Vehicles.emplace_back(car);
        // The visuals list is matched to the cars by index and may be shorter, hence the range
        // check. The maximum only grows: cars with 3, 7 and 5 vinyls, starting from 0, leave it at
        // 7.
        if (visuals && i < static_cast<int>(visuals->vehicle.size()))
            b.maxVinyls = std::max(b.maxVinyls,
                                   static_cast<int>(visuals->vehicle[static_cast<size_t>(i)].Vinyls.size()));
        // Spoilers and scoops are counted on the car instance itself, unlike the vinyls, which
        // come from the catalogue's container.
        if (auto* parts = car->GetComponent<VehicleCustomization>()) {
            b.maxSpoilers = std::max(b.maxSpoilers, static_cast<int>(parts->Spoilers.size()));
            b.maxScoops = std::max(b.maxScoops, static_cast<int>(parts->Skoopers.size()));
        }
    }
    b.selection->rewardedCarsIndex = b.settings.rewardedCarsIndex;
}
}  // namespace

void BuildShowroom(Build& b) {
    BuildRoom();
    PlaceFocusPoints(b.garage);
    BuildCameras(b);
    // Looked up by name once and passed on, possibly as null. The two helpers that use it then log
    // an error, while the room and cameras are already in place.
    GameObject* catalogue = GameObject::Find("GarageCatalogue");
    FillShopResources(b.shop, catalogue);
    PlaceCars(b, catalogue);
}

}  // namespace scenes::garage_screens
