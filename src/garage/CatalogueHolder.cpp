#include "garage/CatalogueHolder.h"

#include "garage/CatalogueLoader.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageResources.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Log.h"

using namespace platform;

GameObject* CatalogueHolder::Build(const std::string& contentDir) {
    CatalogueEntries catalogue;
    std::string error;
    if (!CatalogueLoader::Load(contentDir, catalogue, error)) {
        Log::Error("Catalogue not loaded: " + error);
        return nullptr;
    }
    return Build(GarageContent::Make(catalogue));
}

GameObject* CatalogueHolder::Build(std::shared_ptr<GarageContent> content) {
    GameObject* holder = GameObject::Create("GarageCatalogue");
    auto* info = holder->AddComponent<Data_Info_Handler>();
    info->garageData = content->garageData;
    info->PathName = content->PathName;
    holder->AddComponent<Vehicles_Data_Container>()->vehicle = content->vehicles;
    holder->AddComponent<GarageResources>()->content = content;
    GameObject::DontDestroyOnLoad(holder);
    return holder;
}
