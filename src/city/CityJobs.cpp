/*
 * Sets up the paid activities of the city and the sounds that go with them. Build creates the
 * audio sources, lets the taxi, speed camera and token builders place their objects, and stores
 * what the controller needs in its fields. Glow and Sign are helpers for making markers visible
 * and labelled.
 */
#include "city/CityJobs.h"

#include "city/CityTokensBuilder.h"
#include "city/Gameplay_Handler.h"
#include "city/speedcam/SpeedCameraBuilder.h"
#include "city/taxi/TaxiJobsBuilder.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/UI.h"

using namespace platform;

namespace {
Ref<AudioSource> Sound(GameObject* parent, const char* name, const char* clip, const char* group,
                       bool loop = false) {
    auto* s = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    s->clip = AudioLibrary::Get(clip);
    s->loop = loop;
    // Nothing is heard when the scene starts; a source stays silent until it is told to play.
    s->playOnAwake = false;
    s->outputGroup = group;
    return Ref<AudioSource>(s);
}
}  // namespace

MaterialPtr CityJobs::Glow(const char* name, const Color& colour, float glow) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(colour);
    // The glow scales the colour itself: a red of 0.5 with a glow of 0.6 emits 0.3. Each call
    // makes a new material, so changing one marker's leaves the others alone.
    m->SetColor("_EmissionColor", Color(colour.r * glow, colour.g * glow, colour.b * glow, 1));
    return m;
}

Text* CityJobs::Sign(GameObject* parent, const char* name, const Vec3& at, int fontSize,
                     const Color& colour) {
    GameObject* go = GameObject::Create(name, parent);
    // The position is relative to the parent, so the label moves along with it. The text itself is
    // left for the caller to fill in.
    go->transform().SetLocalPosition(at);
    go->AddComponent<Canvas>()->worldSpace = true;
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = colour;
    return text;
}

// The controller must exist, as its fields are written from the first sound on. The sources made
// with a final true loop, so once started they run until stopped.
void CityJobs::Build(GameObject* root, Gameplay_Handler* h, const CityData& city) {
    GameObject* audio = GameObject::Create("JobAudio", root);
    h->cashcollector = Sound(audio, "cashcollector", "coin", AudioMixer::kSfx);
    h->ParkingAudio = Sound(audio, "ParkingAudio", "parking_beep", AudioMixer::kSfx, true);
    h->FinishPoint = Sound(audio, "FinishPoint", "finish", AudioMixer::kSfx);
    h->MissionComplete = Sound(audio, "MissionComplete", "music_menu", AudioMixer::kMusic, true);
    h->FlashAudio = Sound(audio, "FlashAudio", "click", AudioMixer::kSfx);
    h->SpeedCamSuccess_Sfx = Sound(audio, "SpeedCamSuccess_Sfx", "finish", AudioMixer::kSfx);
    h->SpeedCamSuccess_Music = Sound(audio, "SpeedCamSuccess_Music", "music_menu", AudioMixer::kMusic, true);

    TaxiJobsBuilder::Build(root, h, city);
    // Without a parent object for them, the speed cameras are left out and the rest is still
    // built.
    if (h->SpeedCamerasParent) SpeedCameraBuilder::Build(h->SpeedCamerasParent.get(), city);
    // The tokens are what a taxi job clears off the streets with the other markers.
    GameObject* pickups = GameObject::Create("gameplaylevels", root);
    CityTokensBuilder::Build(pickups, city);
    h->gameplaylevels = pickups;
    if (h->PlayerCamera) h->CinematicCameraSystem = h->PlayerCamera->gameObject();
}
