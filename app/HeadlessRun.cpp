#include "HeadlessRun.h"

#include <cstdio>

using namespace platform;

int RunHeadless(Engine& engine, const GameOptions& options) {
    engine.sceneLoaded.Add([&engine](const std::string& name) {
        std::printf("%8.2f s  scene %s\n", engine.time(), name.c_str());
        std::fflush(stdout);
    });
    const double frame = 1.0 / 60.0;
    // A paused game stops game time; the real-time cap keeps a headless run from spinning forever.
    const double realCap = options.seconds * 10.0 + 60.0;
    while (engine.time() < options.seconds && engine.realtimeSinceStartup() < realCap &&
           !engine.quitRequested())
        engine.Step(frame);
    std::printf("%8.2f s  end (%lld frames)\n", engine.time(), static_cast<long long>(engine.frameCount()));
    return 0;
}
