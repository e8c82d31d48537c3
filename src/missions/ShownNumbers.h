#pragma once
#include "platform/Object.h"
#include "platform/UI.h"

// What a read-out label was last set to show (up to two whole numbers), so a per-frame read-out makes
// its text only when a number or the label changes. Only for labels nothing else writes.
class ShownNumbers {
public:
    // True when label already shows a and b through this; otherwise remembers them, for the caller to set.
    bool Same(platform::Text* label, int a, int b = 0);

private:
    platform::Ref<platform::Text> on_;
    int a_ = 0, b_ = 0;
};
