#include "garage/CatalogueHolder.h"

#include <future>

#include "garage/CatalogueLoader.h"
#include "garage/CatalogueShapes.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageResources.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Log.h"

using namespace platform;

namespace {

// What the files gave and the cars' meshes made from them. Only plain data: objects and materials are made
// on the game thread.
struct ReadCatalogue {
    bool loaded = false;
    std::string error;
    CatalogueEntries entries;
    CatalogueShapes shapes;
};

ReadCatalogue Read(const std::string& contentDir) {
    ReadCatalogue r;
    r.loaded = CatalogueLoader::Load(contentDir, r.entries, r.error);
    if (r.loaded) r.shapes = CatalogueShapes::Make(r.entries);
    return r;
}

const char* const kName = "GarageCatalogue";

struct Pending {
    std::string contentDir;
    std::future<ReadCatalogue> work;
};

Pending& Prepared() {
    static Pending pending;
    return pending;
}

// The prepared read for the folder, or a fresh one when there is none for it.
ReadCatalogue Take(const std::string& contentDir) {
    Pending& p = Prepared();
    if (p.work.valid()) {
        if (p.contentDir == contentDir) return p.work.get();
        CatalogueHolder::DropPrepared();
    }
    return Read(contentDir);
}

}  // namespace

GameObject* CatalogueHolder::Live() {
    if (Data_Info_Handler::instance && Data_Info_Handler::instance->IsAlive())
        return Data_Info_Handler::instance->gameObject();
    GameObject* holder = GameObject::Find(kName);
    return holder && holder->IsAlive() && holder->GetComponent<Data_Info_Handler>() ? holder : nullptr;
}

void CatalogueHolder::Prepare(const std::string& contentDir) {
    Pending& p = Prepared();
    if (p.work.valid()) return;
    p.contentDir = contentDir;
    p.work = std::async(std::launch::async, Read, contentDir);
}

void CatalogueHolder::DropPrepared() {
    Pending& p = Prepared();
    if (p.work.valid()) p.work.wait();
    p.work = {};
}

GameObject* CatalogueHolder::Build(const std::string& contentDir) {
    ReadCatalogue read = Take(contentDir);
    if (!read.loaded) {
        Log::Error("Catalogue not loaded: " + read.error);
        return nullptr;
    }
    return Build(GarageContent::Make(read.entries, std::move(read.shapes)));
}

GameObject* CatalogueHolder::Build(std::shared_ptr<GarageContent> content) {
    GameObject* holder = GameObject::Create(kName);
    auto* info = holder->AddComponent<Data_Info_Handler>();
    info->garageData = content->garageData;
    info->PathName = content->PathName;
    holder->AddComponent<Vehicles_Data_Container>()->vehicle = content->vehicles;
    holder->AddComponent<GarageResources>()->content = content;
    GameObject::DontDestroyOnLoad(holder);
    return holder;
}
