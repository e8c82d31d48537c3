#pragma once
#include "platform/GameObject.h"
#include "services/ServicesSettings.h"

// Builds the kept services object: the ad manager with its six format controllers, remote
// configuration, analytics and attribution, and the SDK pump. Call once at boot; the object survives
// scene loads. The local ad networks are configured from the behaviour file first.
platform::GameObject* BuildServicesObject(const ServicesSettings& settings);

// The settings the game ships with ("services/services.json" in the content folder, next to the
// build's resource records). A "services.json" in the data folder, when present, replaces them.
ServicesSettings LoadShippedServicesSettings();
