#pragma once
#include <vector>

#include "missions/CourseData.h"
#include "platform/Math.h"
#include "platform/Object.h"

class HammerScript;
class MovingFloors;

// What the scripted driver sees of a course's moving hazards, as a player watching them would: when a
// hammer's head will be across the road, and whether a sliding floor is in place long enough to cross.
// Distances are along the driver's line (flat), in metres from its first point.
class HazardTiming {
public:
    struct Hammer {
        platform::Ref<HammerScript> script;
        float along = 0;  // where the hammer hangs over the line
        platform::Vec3 pivot{0, 0, 0};
        platform::Vec3 under{0, 0, 0};  // the line beneath it
        float length = 6;               // pivot to the head's centre
        // Swing angles (radians) where the head is surely out of the car's way or surely in it, worked
        // out once from where it hangs (Prepare): most looks ahead need no sine and cosine of the swing.
        // Between them, and for a hammer not prepared, the exact test decides.
        struct Band {
            double lowIn = -1, lowOut = 1e9;  // |angle| below: surely low; above: surely high enough
            double acrossInLo = 1e9, acrossInHi = -1e9;    // between: surely across the car's path
            double acrossOutLo = -1e9, acrossOutHi = 1e9;  // outside: surely off to the side
        } band;
    };
    struct Floor {
        platform::Ref<MovingFloors> script;
        float along = 0;        // the near edge of the gap it bridges
        float extent = 8;       // the gap's length along the line
        double arrivedAt = -1;  // game time it last came to rest in the gap; -1 while not seen arriving
        bool wasInPlace = false;
    };

    // Finds the hammers hanging over the line and the floors that bridge it, in the running scene.
    void Find(const std::vector<DriverPoint>& line);
    // Follows the floors; call every step.
    void Watch(double now);

    // The fastest steady speed (m/s, at most `wanted`) at which a car `along` the line passes every
    // hammer of the next stretch while its head is up or off to the side; 0 when none does.
    float HammerSafeSpeed(float along, float wanted) const;

    // The first floor whose far edge is still ahead of `along` and whose near edge is within `range`.
    const Floor* FloorAhead(float along, float range) const;
    // Whether a car `distance` metres before the floor's near edge, at `speed` m/s, is across before
    // the floor slides away.
    bool FloorCrossable(const Floor& f, float distance, float speed, double now) const;
    static bool InPlace(const MovingFloors& f);

    // Works out the hammer's band from where it hangs.
    static void Prepare(Hammer& h);
    // Whether the head, swung to `angle` (radians), leaves the car's way free: through the band where it
    // is sure, and otherwise as HeadClearExact.
    static bool HeadClear(const Hammer& h, float angle);
    static bool HeadClearExact(const Hammer& h, float angle);

    std::vector<Hammer> hammers;
    std::vector<Floor> floors;

private:
    bool HammerClearAt(const Hammer& h, float seconds) const;
};
