#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// The complete screen's star row: lights one star object per star earned and pops it in.
class StarAward : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> stars;  // left to right

    // Shows the first `count` stars (clamped to the row) and hides the rest.
    void Show(int count);
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};
