#pragma once
#include <string>
#include <vector>

namespace platform {

// What one quality level switches, for the renderer to read.
struct QualityLevel {
    std::string name;
    bool shadows = true;
    float shadowDistance = 50;  // metres
    int textureDetail = 0;      // mip levels dropped: 0 full, 1 half, 2 quarter
    float lodBias = 1.0f;
    int maximumLODLevel = 0;  // finest level-of-detail allowed (0 the finest)
    // The 3D picture is drawn at this fraction of the window's size and stretched; the interface is
    // always drawn at the window's own resolution.
    float renderScale = 1.0f;
    bool simpleShading = false;  // lighting per vertex: no shadows, highlights or normal maps
    bool bloom = true;           // lamps and sparks glow into their surroundings
};

// Six levels, 0 (lowest) to 5 (highest). The game starts at the highest.
class QualitySettings {
public:
    static int count();
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Clamped into 0..count-1. applyExpensiveChanges is recorded for the renderer (anti-aliasing
    // changes rebuild its targets only when allowed).
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);
    static const QualityLevel& current();
    static const QualityLevel& level(int index);  // clamped
    // The current level's finest level of detail; a change stays with that level.
    static int maximumLODLevel() { return current().maximumLODLevel; }
    static void SetMaximumLODLevel(int lod);
    static bool lastChangeApplyExpensive();
    // Multisampling, the player's choice from the settings screen: 0 (off), 2, 4 or 8 samples, whatever
    // the level. Other values are ignored.
    static int antiAliasing();
    static void SetAntiAliasing(int samples);
    // Bumped on every change, so the renderer notices.
    static unsigned version();
    // Back to the shipped table at the highest level (tests and new sessions).
    static void Reset();
};

struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
};

// Screen settings. The window back end applies fullScreen and the resolution, and reports the display's.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static void SetFullScreen(bool value);
    // Ignored, with a warning, unless both sides are positive.
    static void SetResolution(int width, int height, bool fullScreen);
    // The display's own resolution (set by the window back end; 1920 x 1080 headless).
    static Resolution currentResolution();
    static void SetDisplayResolution(Resolution r);
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    static unsigned version();
    static void Reset();
};

}  // namespace platform
