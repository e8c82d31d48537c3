#pragma once

// Stars for a finished stunt or mega-ramp course, from the timer's whole minutes.
class StarRule {
  public:
    // 3 at 0 minutes or less, 2 at 1 minute, 1 at anything longer.
    static int StarsFor(int wholeMinutes);
};
