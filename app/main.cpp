#include <cstdio>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "HeadlessRun.h"
#include "Options.h"
#include "PerfRun.h"
#include "platform/DesktopOpener.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "scenes/Boot.h"
#ifdef GAME_HAS_WINDOW
#include "render/Window.h"
#endif

using namespace platform;

int main(int argc, char** argv) {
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

    bool windowed = false;
#ifdef GAME_HAS_WINDOW
    windowed = !opts.headless && opts.autoplay.empty() && opts.perfRun.empty() && render::DisplayAvailable();
#endif
    if (!opts.headless && !windowed && opts.autoplay.empty() && opts.perfRun.empty()) {
        std::printf("No display found: running the headless demo on stunt level 0.\n");
        opts.autoplay = "stunts:0";
    }

    EngineConfig cfg;
    cfg.seed = opts.seed;
    cfg.dataDir = opts.dataDir;
    Engine engine(cfg);
    engine.inputHook = [] { Input::BeginFrame(); };
    if (windowed) engine.openUrlHook = [](const std::string& url) { return OpenWithDesktop(url); };
    scenes::BootOptions boot;
    boot.dataDir = opts.dataDir;
    if (!scenes::Boot(engine, boot)) return 1;

    int code = 0;
#ifdef GAME_HAS_WINDOW
    if (windowed) {
        render::WindowOptions w;
        w.screenshotPath = opts.screenshot;
        w.frames = opts.frames;
        w.benchFrames = opts.benchFrames;
        code = render::RunWindowed(engine, w);
    }
#endif
    if (!windowed) {
        if (!opts.perfRun.empty())
            code = RunPerfRun(engine, opts);
        else
            code = opts.autoplay.empty() ? RunHeadless(engine, opts) : RunAutoplay(engine, opts);
    }
    scenes::Shutdown();
    return code;
}
