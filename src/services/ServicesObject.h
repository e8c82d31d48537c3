#pragma once
#include "platform/GameObject.h"
#include "services/ServicesSettings.h"

// Builds the kept services object: the ad manager with its six format controllers, remote
// configuration, analytics and attribution, and the SDK pump. Call once at boot; the object survives
// scene loads. The local ad networks are configured from the behaviour file first.
platform::GameObject* BuildServicesObject(const ServicesSettings& settings);
