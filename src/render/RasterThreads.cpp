#include "render/RasterThreads.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace render {

int ChooseRasterThreads() {
    if (const char* set = std::getenv("LP_NUM_THREADS"); set && *set) return 0;
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 0;
    const int cores = CPU_COUNT(&cpus);
    if (cores < 2) return 0;
    // By default the renderer starts a thread per core, and the game thread is one more. On two cores
    // that made one frame in four or five half again to twice as long in every pass, the tail gone
    // with a thread more (the p95 of the window's frame from 26 to 15-18 ms at 1280x720, p50 the same).
    const int threads = cores + 1;
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    return threads;
}

}  // namespace render
