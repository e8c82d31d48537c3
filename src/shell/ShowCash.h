#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

// The garage's balance labels, refreshed every frame from the shop's cached balances.
class ShowCash : public platform::Component {
public:
    platform::Ref<platform::Text> cash_txt, diamond_txt;

    void Update() override;
};
