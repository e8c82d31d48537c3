#pragma once
#include <optional>
#include <string>
#include <vector>

// Command-line options of the game.
struct GameOptions {
    bool headless = false;
    double seconds = 20.0;  // headless run length in game time
    bool secondsGiven = false;
    std::string dataDir;
    std::string screenshot;  // window: write a PNG after the last frame
    int frames = -1;         // window: run this many frames, then stop
    int benchFrames = 0;     // window: print frame-time percentiles over this many frames
    std::string autoplay;    // "stunts:N", "megastunts:N" or "parking:N"
    int car = -1;            // autoplay: the car to drive (vehicle index); -1 keeps the profile's
    std::string perfRun;     // car index or name
    std::string monkey;      // "SEED:ACTIONS": random presses and driving across every scene

    // Print each profile transaction as it is written (for the crash test).
    bool traceSaves = false;
    uint32_t seed = 1;
    bool launchTime = false;  // print the time from start to the first menu frame, then quit
    bool help = false;
};

struct ParseResult {
    GameOptions options;
    std::string error;  // non-empty: a usage error (exit code 2)
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
