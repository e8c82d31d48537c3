#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// Hides an object while a fill animation runs and shows it again when the fill completes.
class OnFillAmountComplete : public platform::Component {
public:
    platform::Ref<platform::GameObject> TargetObject;

    void OnFillAmountStart_Function();
    void OnFillAmountComplete_Function();
};
