#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "scenery/AnimationEndedReceiver.h"

class RotatingBillboardScript;

// Steps the billboard on the same object through the five turning orders, one per completed turn, and
// names the current one on a label.
class AnimationCycler : public platform::Component, public AnimationEndedReceiver {
public:
    platform::Ref<platform::Text> OperationDirectionLabel;  // may be empty
    platform::Ref<RotatingBillboardScript> rotatingBillboardScript;

    static std::string GetDescription(int direction);

    void Start() override;
    void AnimationEnded() override;

private:
    void RefreshLabel();
};
