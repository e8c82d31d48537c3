#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

// Debug read-out of the current graphics quality level on the text label of its own object.
class QualityDetector : public platform::Component {
public:
    platform::Ref<platform::Text> QualityLevel;

    void Start() override;
    void Update() override;
};
