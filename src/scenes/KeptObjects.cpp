#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/Data_Info_Handler.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "services/ServicesObject.h"
#include "shell/DontDestroy.h"
#include "shell/FullScreenOption.h"

using namespace platform;

namespace scenes {

void BuildKeptObjects() {
    // The catalogue lives for the whole run; a broken one is reported by the first scene that needs it.
    if (!CatalogueHolder::Live()) CatalogueHolder::Build(CatalogueLoader::ContentDir());
    BuildKeptServices();
}

void BuildKeptServices() {
    if (AdManager::instance && AdManager::instance->IsAlive()) return;
    // The desktop's F5 full-screen key answers in every scene.
    GameObject* screenKey = GameObject::Create("FullScreenKey");
    screenKey->AddComponent<FullScreenOption>();
    GameObject::DontDestroyOnLoad(screenKey);
    GameObject* services = BuildServicesObject(LoadShippedServicesSettings());
    if (!services) {
        Log::Error("Boot: the services object could not be built; adverts and analytics are off this run");
        return;
    }
    if (!services->GetComponent<DontDestroy>()) services->AddComponent<DontDestroy>();
    // Kept at once as well, so a scene change in the very first frame cannot take it.
    GameObject::DontDestroyOnLoad(services);
}

}  // namespace scenes
