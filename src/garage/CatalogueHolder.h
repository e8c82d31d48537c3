#pragma once
#include <string>

#include <memory>

#include "garage/GarageContent.h"
#include "platform/GameObject.h"

// Builds the run-long catalogue object: Data_Info_Handler, Vehicles_Data_Container and GarageResources
// over a freshly loaded catalogue, kept across scene loads. Returns nullptr, with the bad file and field
// logged, when the catalogue does not load: the caller must not start its scene then.
class CatalogueHolder {
public:
    static platform::GameObject* Build(const std::string& contentDir);
    // The same over content already made (tests, tools).
    static platform::GameObject* Build(std::shared_ptr<GarageContent> content);

    // The holder built earlier, if it is still alive (it may not be enabled yet: one built during a scene's
    // build wakes when the build ends).
    static platform::GameObject* Live();

    // Starts reading the catalogue's files and making its cars' meshes on a worker thread, so the game thread
    // goes on with the start meanwhile; the next Build for the same folder takes that work instead of
    // doing it again (and logs what it found wrong, as it would have). Does nothing while work is pending.
    static void Prepare(const std::string& contentDir);
    // Waits for prepared work that no Build took and drops it (before the process or a test ends).
    static void DropPrepared();
};
