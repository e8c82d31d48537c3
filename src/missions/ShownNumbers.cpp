#include "missions/ShownNumbers.h"

using namespace platform;

bool ShownNumbers::Same(Text* label, int a, int b) {
    if (label != on_.get()) {
        on_ = label;  // a new handle only for another label: the numbers change far more often
    } else if (a == a_ && b == b_) {
        return true;
    }
    a_ = a, b_ = b;
    return false;
}
