/*
 * Tests run from fastest down, so 2 minutes falls through to one star.
 */
#include "profile/StarRule.h"

int StarRule::StarsFor(int wholeMinutes) {
    if (wholeMinutes <= 0) return 3;
    if (wholeMinutes == 1) return 2;
    return 1;
}
