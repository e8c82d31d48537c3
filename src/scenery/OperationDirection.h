#pragma once
#include <cstdint>

// The order in which a billboard's slats start to turn.
enum class OperationDirection : int32_t {
    AllAtOnce = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    InsideOut = 3,
    OutsideIn = 4
};
