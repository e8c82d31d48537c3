#pragma once
#include <memory>

#include "garage/GarageContent.h"
#include "platform/Component.h"

// On the kept catalogue object: everything the catalogue made, for the scenes that wire the garage
// (tyre material and textures) and for tools that need the records by index.
class GarageResources : public platform::Component {
public:
    static GarageResources* instance;

    std::shared_ptr<const GarageContent> content;

    void OnEnable() override;
    void OnDestroy() override;
};
