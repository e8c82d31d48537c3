#include "garage/CatalogueHolder.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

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

// A read shared by the worker and the thread that takes it: whichever comes first loads the files, then
// both make meshes, one car (and then one factory wheel model) at a time, until none is left. A taker that
// comes before the worker has started (a thread can take a millisecond to get a core) or while it is busy
// does the rest itself instead of waiting. Each piece's meshes are the same whoever makes them.
struct SharedRead {
    std::string contentDir;
    std::mutex mutex;
    std::condition_variable changed;
    bool loadClaimed = false, loadDone = false;
    size_t piecesDone = 0, pieces = 0;
    std::vector<size_t> wheels;  // the wheel models made ahead, after the cars
    std::atomic<size_t> nextPiece{0};
    ReadCatalogue read;

    // Returns once the files are loaded and no piece is left to start.
    void Work() {
        std::unique_lock lock(mutex);
        if (!loadClaimed) {
            loadClaimed = true;
            lock.unlock();
            ReadCatalogue r;
            r.loaded = CatalogueLoader::Load(contentDir, r.entries, r.error);
            std::vector<size_t> factory;
            if (r.loaded) {
                r.shapes.cars.resize(r.entries.cars.size());
                r.shapes.wheels.resize(r.entries.wheels.size());
                factory = CatalogueShapes::FactoryWheels(r.entries);
            }
            lock.lock();
            read = std::move(r);
            wheels = std::move(factory);
            pieces = read.loaded ? read.entries.cars.size() + wheels.size() : 0;
            loadDone = true;
            changed.notify_all();
        }
        changed.wait(lock, [this] { return loadDone; });
        // Only what was loaded is read past here: the read is handed over once the last piece is in.
        const size_t cars = read.loaded ? read.entries.cars.size() : 0, count = pieces;
        const CarEntry* carEntries = read.entries.cars.data();
        const WheelEntry* wheelEntries = read.entries.wheels.data();
        lock.unlock();
        for (size_t i; (i = nextPiece.fetch_add(1)) < count;) {
            if (i < cars) {
                CarShapes made = CarShapes::Make(carEntries[i]);
                lock.lock();
                read.shapes.cars[i] = std::move(made);
            } else {
                const size_t w = wheels[i - cars];
                auto made = std::make_shared<const WheelShapes>(WheelShapes::Make(wheelEntries[w]));
                lock.lock();
                read.shapes.wheels[w] = std::move(made);
            }
            if (++piecesDone == count) changed.notify_all();
            lock.unlock();
        }
    }

    // Helps with what is left, waits for the pieces in hand elsewhere and hands the whole read over.
    ReadCatalogue Take() {
        Work();
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !read.loaded || piecesDone == pieces; });
        return std::move(read);
    }
};

const char* const kName = "GarageCatalogue";

struct Pending {
    std::shared_ptr<SharedRead> shared;
    std::future<void> worker;
};

Pending& Prepared() {
    static Pending pending;
    return pending;
}

// The prepared read for the folder, or a fresh one when there is none for it.
ReadCatalogue Take(const std::string& contentDir) {
    Pending& p = Prepared();
    if (p.shared) {
        if (p.shared->contentDir == contentDir) {
            ReadCatalogue r = p.shared->Take();
            p.shared.reset();  // the worker keeps its own hold until it is done
            return r;
        }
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
    if (p.shared) return;
    if (p.worker.valid()) p.worker.wait();  // the last one, taken, may still be finishing its last car
    p.shared = std::make_shared<SharedRead>();
    p.shared->contentDir = contentDir;
    p.worker = std::async(std::launch::async, [shared = p.shared] { shared->Work(); });
}

void CatalogueHolder::DropPrepared() {
    Pending& p = Prepared();
    if (p.worker.valid()) p.worker.wait();
    p.worker = {};
    p.shared.reset();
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
