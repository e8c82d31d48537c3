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
};
