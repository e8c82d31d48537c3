#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "HeadlessRun.h"
#include "LaunchTimer.h"
#include "MonkeyRun.h"
#include "Options.h"
#include "PerfRun.h"
#include "platform/DesktopOpener.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefsFileWriter.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/DataPath.h"
#include "platform/persist/FolderLock.h"
#include "scenes/Boot.h"
#ifdef GAME_HAS_WINDOW
#include "render/Window.h"
#endif

using namespace platform;

namespace {
// Headless: the simulated clock up to the menu, at the window's rate.
int RunLaunchTime(Engine& engine, LaunchTimer& timer) {
    for (int frame = 0; frame < 60 * 30; ++frame) {
        engine.Step(1.0 / 60);
        if (!timer.AfterFrame(engine)) return 0;
    }
    std::printf("launch: the menu never opened\n");
    return 1;
}

// One line per transaction as the writer starts it and once it is in the file; the crash test reads
// them to know what a killed run had saved.
void TraceSaves() {
    PrefsFileWriter::SetObserver([](const char* phase, uint64_t seq, const PrefsFile::Change& change) {
        if (std::string(phase) == "done") {
            std::printf("save done %llu\n", static_cast<unsigned long long>(seq));
        } else if (std::string(phase) == "begin") {
            nlohmann::json keys = nlohmann::json::object();
            for (const auto& [k, v] : change.keys) {
                if (!v)
                    keys[k] = nullptr;
                else if (auto* i = std::get_if<int>(&*v))
                    keys[k] = {{"i", *i}};
                else if (auto* f = std::get_if<float>(&*v))
                    keys[k] = {{"f", *f}};
                else
                    keys[k] = {{"s", std::get<std::string>(*v)}};
            }
            nlohmann::json line{{"wipe", change.wipe}, {"keys", keys}};
            std::printf("save begin %llu %s\n", static_cast<unsigned long long>(seq),
                        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        }
        std::fflush(stdout);
    });
}

// Whether the game opens its window; with neither a window nor a headless job asked for, the headless
// demo runs.
bool ChooseWindow(GameOptions& opts) {
    bool windowed = false;
#ifdef GAME_HAS_WINDOW
    windowed = !opts.headless && opts.autoplay.empty() && opts.perfRun.empty() && render::DisplayAvailable();
#endif
    if (!opts.monkey.empty()) windowed = false;
    if (!opts.headless && !windowed && opts.autoplay.empty() && opts.perfRun.empty() && opts.monkey.empty()) {
        std::printf("No display found: running the headless demo on stunt level 0.\n");
        opts.autoplay = "stunts:0";
    }
    return windowed;
}

// One copy of the game per data folder: a second one would save over the first one's progress.
bool LockDataFolder(const std::string& dir, persist::FolderLock& lock) {
    std::string lockError;
    bool inUse = false;
    if (!persist::EnsureFolder(dir, lockError) || !lock.Acquire(dir, lockError, inUse)) {
        std::fprintf(stderr, "game: %s.\n", lockError.c_str());
        if (inUse)
            std::fprintf(stderr,
                         "Close the other copy first, or give this one its own folder with --data-dir.\n");
        return false;
    }
    // Ours alone now: a temporary save file left here was cut short by a kill before it was renamed.
    if (int stale = persist::RemoveStaleTemps(dir); stale > 0)
        std::fprintf(stderr, "game: removed %d unfinished temporary save file%s from %s.\n", stale,
                     stale == 1 ? "" : "s", dir.c_str());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const auto processStart = LaunchTimer::Clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "game: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    GameOptions opts = parsed.options;
    if (opts.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (opts.dataDir.empty()) opts.dataDir = scenes::DefaultDataDir();

    const bool windowed = ChooseWindow(opts);
    persist::FolderLock folderLock;
    if (!LockDataFolder(opts.dataDir, folderLock)) return 3;

    if (opts.traceSaves) TraceSaves();

    EngineConfig cfg;
    cfg.seed = opts.seed;
    cfg.dataDir = opts.dataDir;
    // A scene is built when it is activated, so an asynchronous load has nothing to wait for: it is
    // ready at once instead of holding every scene change back a tenth of a second.
    cfg.sceneLoadSeconds = 0;
    Engine engine(cfg);
    engine.inputHook = [] { Input::BeginFrame(); };
    if (windowed) engine.openUrlHook = [](const std::string& url) { return OpenWithDesktop(url); };
    scenes::BootOptions boot;
    boot.dataDir = opts.dataDir;
    if (!scenes::Boot(engine, boot)) return 1;

    int code = 0;
    LaunchTimer launch(processStart);
    launch.BootDone();
#ifdef GAME_HAS_WINDOW
    if (windowed) {
        render::WindowOptions w;
        w.screenshotPath = opts.screenshot;
        w.frames = opts.frames;
        w.benchFrames = opts.benchFrames;
        w.adaptiveScale = opts.frames <= 0;  // a scripted picture is drawn the same on every machine
        if (opts.launchTime) w.onFrame = [&] { return launch.AfterFrame(engine); };
        code = render::RunWindowed(engine, w);
    }
#endif
    if (!windowed) {
        if (opts.launchTime)
            code = RunLaunchTime(engine, launch);
        else if (!opts.monkey.empty())
            code = RunMonkey(engine, opts);
        else if (!opts.perfRun.empty())
            code = RunPerfRun(engine, opts);
        else
            code = opts.autoplay.empty() ? RunHeadless(engine, opts) : RunAutoplay(engine, opts);
    }
    if (opts.launchTime && !launch.report().empty())
        std::printf("%s\n%s\n", launch.report().c_str(), launch.phases().c_str());
    scenes::Shutdown();
    return code;
}
