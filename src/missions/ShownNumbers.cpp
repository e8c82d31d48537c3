#include "missions/ShownNumbers.h"

using namespace platform;

bool ShownNumbers::Same(Text* label, int a, int b) {
    if (label == on_.get() && a == a_ && b == b_) return true;
    on_ = label, a_ = a, b_ = b;
    return false;
}
