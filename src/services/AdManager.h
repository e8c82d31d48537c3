#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

// The single ad manager of the run (kept across scene loads). Screens reach it through instance.
class AdManager : public platform::Component {
public:
    static AdManager* instance;

    // Loading-screen medium rectangle.
    void CustomBannerShow();
    void HideCustomBanner();

    void Awake() override;
    void OnDestroy() override;

    bool customBannerShown = false;
};
