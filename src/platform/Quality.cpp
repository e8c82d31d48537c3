/*
 * Holds the quality and screen settings for the whole process, each in one state object built on
 * first use. Setters check or clamp their input, store it and, apart from the display's reported
 * size, raise that object's version. A reader keeps the last version it saw and looks again when
 * the number differs. Nothing here takes a lock.
 */
#include "platform/Quality.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

namespace {
std::vector<QualityLevel> Shipped() {
    // From plain lighting at half resolution on the weakest machines to full detail. The software
    // renderer is bound by pixels, so the render scale (the most the window draws at; it goes lower
    // while frames run slow) is what buys a steady frame on two cores.
    auto level = [](const char* name, bool shadows, float distance, int textures, float lod, float scale,
                    bool simple) {
        QualityLevel q;
        q.name = name;
        q.shadows = shadows;
        q.shadowDistance = distance;
        q.textureDetail = textures;
        q.lodBias = lod;
        q.renderScale = scale;
        q.simpleShading = simple;
        q.bloom = !simple;  // the levels that light per vertex cannot spare the passes
        return q;
    };
    // Columns follow the lambda's parameters. In a 1280 x 720 window, scale 0.5 means at most 640
    // x 360, a quarter of the pixels.
    return {
        level("Very Low", false, 0, 2, 0.3f, 0.5f, true),   level("Low", false, 0, 1, 0.4f, 0.6f, true),
        level("Medium", true, 20, 0, 0.7f, 0.75f, false),   level("High", true, 40, 0, 1.0f, 0.85f, false),
        level("Very High", true, 70, 0, 1.5f, 1.0f, false), level("Ultra", true, 150, 0, 2.0f, 1.0f, false),
    };
}

struct QualityState {
    std::vector<QualityLevel> levels = Shipped();
    // Filled once from levels in the same order, so one index serves both.
    std::vector<std::string> names;
    int current = 5;
    bool lastExpensive = true;
    int antiAliasing = 0;
    unsigned version = 0;
    QualityState() {
        for (auto& l : levels) names.push_back(l.name);
        // The last row is the highest level, so the start follows the table if rows are added: six
        // rows give 5.
        current = int(levels.size()) - 1;
    }
};
QualityState& Q() {
    static QualityState q;
    return q;
}
// With six levels, -1 becomes 0 and 9 becomes 5. The table must not be empty, as clamp needs its
// upper bound no lower than 0. It calls Q(), so the QualityState constructor must not use it.
int ClampLevel(int level) {
    return std::clamp(level, 0, int(Q().levels.size()) - 1);
}
}  // namespace

int QualitySettings::count() {
    return int(Q().levels.size());
}
const std::vector<std::string>& QualitySettings::names() {
    return Q().names;
}
int QualitySettings::GetQualityLevel() {
    return Q().current;
}

// The version goes up even when the level stays the same, as when IncreaseLevel is called at the
// top.
void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    auto& q = Q();
    q.current = ClampLevel(level);
    q.lastExpensive = applyExpensiveChanges;
    ++q.version;
}

void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(GetQualityLevel() + 1, applyExpensiveChanges);
}
void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(GetQualityLevel() - 1, applyExpensiveChanges);
}

// Needs no clamp, since the constructor and SetQualityLevel keep current inside the table.
const QualityLevel& QualitySettings::current() {
    return Q().levels[size_t(Q().current)];
}
const QualityLevel& QualitySettings::level(int index) {
    return Q().levels[size_t(ClampLevel(index))];
}

// Written into the table row itself, so it is still there on coming back to this level, until
// Reset. Negative values become 0.
void QualitySettings::SetMaximumLODLevel(int lod) {
    auto& q = Q();
    q.levels[size_t(q.current)].maximumLODLevel = std::max(lod, 0);
    ++q.version;
}

bool QualitySettings::lastChangeApplyExpensive() {
    return Q().lastExpensive;
}
int QualitySettings::antiAliasing() {
    return Q().antiAliasing;
}
// A refused count leaves both the old value and the version as they were.
void QualitySettings::SetAntiAliasing(int samples) {
    if (samples != 0 && samples != 2 && samples != 4 && samples != 8) {
        Log::Warning(Str("QualitySettings.antiAliasing ignored: ", samples, " samples"));
        return;
    }
    Q().antiAliasing = samples;
    ++Q().version;
}

unsigned QualitySettings::version() {
    return Q().version;
}

// The version carries on, 7 becoming 8, because starting again from 0 could match a number a
// reader already holds. The rows are replaced, so references from current() or level() must not be
// kept across this call.
void QualitySettings::Reset() {
    unsigned v = Q().version;
    Q() = QualityState{};
    Q().version = v + 1;
}

// ---- screen ----

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    Resolution display{1920, 1080};
    int sleepTimeout = SleepTimeout::SystemSetting;
    unsigned version = 0;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
bool Screen::fullScreen() {
    return S().fullScreen;
}
void Screen::SetFullScreen(bool value) {
    S().fullScreen = value;
    ++S().version;
}
// Both sides are checked before anything is stored, so a refused call changes nothing, fullScreen
// included.
void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Warning(Str("Screen.SetResolution ignored: ", width, " x ", height));
        return;
    }
    auto& s = S();
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
    ++s.version;
}
Resolution Screen::currentResolution() {
    return S().display;
}
// Drops a bad size silently and does not raise the version, so a reader watching version() is not
// told of a new display size.
void Screen::SetDisplayResolution(Resolution r) {
    if (r.width > 0 && r.height > 0) S().display = r;
}
int Screen::sleepTimeout() {
    return S().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    S().sleepTimeout = value;
    ++S().version;
}
unsigned Screen::version() {
    return S().version;
}
// Also puts the display back to 1920 x 1080 until SetDisplayResolution is called again.
void Screen::Reset() {
    unsigned v = S().version;
    S() = ScreenState{};
    S().version = v + 1;
}

}  // namespace platform
