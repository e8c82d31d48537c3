#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

// The measuring runs of `--perf-run`, each on a fresh copy of a car template on the perf ground, with
// the driving scenes' own set-up of the car.
namespace perf {

constexpr double kFrame = 1.0 / 60.0;

struct StraightFigures {
    float zeroTo100 = -1;  // seconds; -1: never reached
    float topSpeed = 0;    // km/h
    float braking = -1;    // metres from 100 km/h; -1: never reached 100
};

// The flat ground every run drives on, big enough for the straight, the skid pad and the loop.
void BuildGround();
// Full throttle from rest, and either braking hard once at 100 km/h or holding the throttle until the
// speed stops rising. topSpeed < 0 keeps the record's.
StraightFigures Straight(platform::Engine& engine, const platform::Template& car, int topSpeed,
                         bool brakeAt100);
// The highest lateral acceleration (g) the car holds on a 50 m circle, speed raised slowly.
float SkidPad(platform::Engine& engine, const platform::Template& car);
// Seconds for a standing-start lap of the test loop (two straights, two hairpins, a chicane); -1 if the
// car did not get round. The driver brakes for each bend from the grip the skid pad found.
float Lap(platform::Engine& engine, const platform::Template& car, float gripG);
// Metres of the loop.
float LapLength();

}  // namespace perf
