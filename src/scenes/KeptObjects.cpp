#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/Data_Info_Handler.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "shell/DontDestroy.h"

using namespace platform;

namespace scenes {

void BuildKeptObjects() {
    // The car catalogue every scene spawns from.
    if (!Data_Info_Handler::instance) CatalogueHolder::Build(CatalogueLoader::ContentDir());
    if (AdManager::instance && AdManager::instance->IsAlive()) return;
    if (GameObject::Find("Services")) return;
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<AdManager>();
    services->AddComponent<DontDestroy>();
    // Kept at once as well, so a scene change in the very first frame cannot take it.
    GameObject::DontDestroyOnLoad(services);
}

}  // namespace scenes
