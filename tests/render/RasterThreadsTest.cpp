#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "WindowTest.h"

namespace {

// The software renderer's rasteriser threads running in this process.
int RasteriserThreads() {
    int n = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return -1;
    while (dirent* e = readdir(dir)) {
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("llvmpipe-", 0) == 0) ++n;
    }
    closedir(dir);
    return n;
}

struct RasterThreads : testing_support::WindowTest {
    void TearDown() override {
        WindowTest::TearDown();
        sched_setaffinity(0, sizeof before, &before);
    }
    cpu_set_t before{};
};

// Chosen before the GL library starts the renderer: on two cores one thread more than the cores.
TEST_F(RasterThreads, TwoCoresRasteriseWithThreeThreads) {
    if (std::getenv("LP_NUM_THREADS")) GTEST_SKIP() << "the environment sets the count";
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "fewer than two cores";
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
        if (CPU_ISSET(cpu, &before)) CPU_SET(cpu, &two);
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);  // the threads made from here on inherit it
    host = testing_support::StartEngineForWindow();
    PlaceCamera(platform::Vec3(0, 1, -5), platform::Vec3(0), platform::Color(0.2f, 0.3f, 0.5f, 1));
    OpenWindow(2, Scripted(320, 180));
    if (IsSkipped()) return;
    const int threads = RasteriserThreads();
    if (threads == 0) GTEST_SKIP() << "not the software renderer";
    EXPECT_EQ(threads, 3);
}

}  // namespace
