#include <atomic>
#include <chrono>
#include <thread>

#include "ServicesFixture.h"
#include "platform/Engine.h"

using namespace platform;
using namespace services_test;
using sdk::watchdog::Watchdog;

namespace {

// The watchdog reads this clock, so a test decides how long the main loop was silent.
std::atomic<double> fakeNow{0};

bool WaitForStalls(int n) {
    for (int i = 0; i < 2000; ++i) {
        if (Watchdog::StallCount() >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Watchdog::StallCount() >= n;
}
void GiveTheThreadTime() {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

struct WatchdogTest : ServicesFixture {
    WatchdogTest() {
        settings.keystores = {"alpha-key", "beta-key", "gamma-key", "delta-key", "eps-key", "zeta-key"};
        settings.resourceDir = host.dataDir();
        fakeNow = 1000;
        Watchdog::Configure(5.0, 0.002, [] { return fakeNow.load(); });
    }
    void WriteStoreData(const std::string& alias) {
        WriteFile(DataPath("StoreData.json"), nlohmann::json{{"keystoreAlias", alias}}.dump());
    }
    // Frames of the main loop, with the watchdog's clock keeping pace.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            fakeNow = fakeNow + 1.0 / 60;
            host.StepFrames(1);
        }
    }
};

TEST_F(WatchdogTest, StartsOnlyForAnExactAliasMatch) {
    struct Case {
        const char* alias;  // nullptr: the build carries no record
        bool starts;
    };
    for (Case c :
         {Case{"beta-key", true}, Case{"Beta-Key", false}, Case{"omega", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.alias ? c.alias : "(no record)");
        ResetSdks();
        Watchdog::Configure(5.0, 0.002, [] { return fakeNow.load(); });
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        std::filesystem::remove(DataPath("StoreData.json"));
        if (c.alias) WriteStoreData(c.alias);
        host.log().Clear();
        // Built inside a scene build, as the boot does: the hooks run only once the scene is complete.
        host.engine().HoldLifecycle();
        Build();
        host.engine().ReleaseLifecycle();
        host.StepFrames(2);
        EXPECT_EQ(Watchdog::IsRunning(), c.starts);
        EXPECT_EQ(host.log().Count("STORE MATCHED = "), c.starts ? 1 : 0);
        if (c.starts) {
            EXPECT_TRUE(host.log().Contains("STORE MATCHED = beta-key"));
        }
        EXPECT_EQ(
            host.log().Contains(LogLevel::Error, "'storeData' not found, ANR-Threads will not be analysed."),
            c.alias == nullptr);
    }
}

TEST_F(WatchdogTest, AStalledMainLoopIsReportedOnceWithSceneAndFrame) {
    WriteStoreData("zeta-key");
    host.engine().RegisterScene("Gameplay_City", [] { GameObject::Create("Street"); });
    Build();
    host.engine().LoadScene("Gameplay_City");
    Frames(600);  // ten seconds of a healthy loop
    GiveTheThreadTime();
    ASSERT_TRUE(Watchdog::IsRunning());
    EXPECT_EQ(Watchdog::StallCount(), 0);
    EXPECT_FALSE(host.log().Contains("main loop stalled"));

    const int64_t lastFrame = Time::frameCount();
    fakeNow = fakeNow + 4.5;  // a long frame, still under the limit
    GiveTheThreadTime();
    EXPECT_EQ(Watchdog::StallCount(), 0);
    fakeNow = fakeNow + 1.0;  // now 5.5 s without a beat
    ASSERT_TRUE(WaitForStalls(1));
    fakeNow = fakeNow + 20;  // the same stall goes on
    GiveTheThreadTime();
    Watchdog::Stop();
    EXPECT_EQ(Watchdog::StallCount(), 1);
    EXPECT_TRUE(host.log().Contains(
        LogLevel::Error, Str("main loop stalled for 5 s in scene 'Gameplay_City' at frame ", lastFrame)));
}

TEST_F(WatchdogTest, TheLoopRecoveringArmsTheNextReport) {
    WriteStoreData("alpha-key");
    Build();
    Frames(5);
    fakeNow = fakeNow + 6;
    ASSERT_TRUE(WaitForStalls(1));
    Frames(5);  // beats again
    GiveTheThreadTime();
    EXPECT_EQ(Watchdog::StallCount(), 1);
    fakeNow = fakeNow + 6;
    EXPECT_TRUE(WaitForStalls(2));
}

}  // namespace
