/*
 * Feeds the remote configuration service with files and checks what arrives in the ad manager, the
 * native banner and the config component. Settings are fetched after the scene starts, then
 * defaults, limits and type checks are applied before the values are handed on. A missing file
 * leads to the cache or, without one, to the defaults; a malformed file leads straight to the
 * defaults. A failed start-up step is different, because then nothing is applied and the scene
 * values stand.
 */
#include <filesystem>

#include "ServicesFixture.h"
#include "services/NativeBanner.h"
#include "services/Remteconfg.h"

using namespace platform;
using namespace services_test;

namespace {

using sdk::remoteconfig::RemoteConfigService;

// These three texts are searched for in the log, so they have to change together with the messages
// the component writes.
constexpr const char* kRemote = "New settings loaded this session; update values accordingly.";
constexpr const char* kCached =
    "No settings loaded this session; using cached values from a previous session.";
constexpr const char* kDefault =
    "No settings loaded this session and no local cache file exists; using default values.";

struct RemoteConfigTest : ServicesFixture {
    RemoteConfigTest() {
        // The value 7 differs from the default of 10, so a test can tell a default that was
        // applied (10) from a setting left untouched (7).
        settings.adDelayInterTime = 7;  // scene values, to see what is replaced
        settings.RefreshTime = 7;
        settings.appOpen = true;
        settings.AdmobNativeID = "scene-native";
    }
    void WriteRemote(const std::string& text) { WriteFile(DataPath(RemoteConfigService::kFileName), text); }
};

TEST_F(RemoteConfigTest, AppliesTheKeysWithTheirDefaultsAndFloors) {
    struct Case {
        const char* file;
        float delay, refresh;  // what the ad manager gets
        bool appOpen, native;
        const char* nativeId;
    };
    // Times are held between 10 and 3600: 4 and -50 become 10, 1e12 becomes 3600, and 30.5 is
    // kept. A value of the wrong type counts as absent, so AppOpen 0 does not switch it off. A
    // blank native id keeps the scene's.
    const Case cases[] = {
        {R"({})", 10, 10, true, false, "scene-native"},
        {R"({"DelayTime": 4, "RefreshTime": 3})", 10, 10, true, false, "scene-native"},
        {R"({"DelayTime": 25, "RefreshTime": 30.5, "AppOpen": false, "WontToShowAd": true})", 25, 30.5f,
         false, true, "scene-native"},
        {R"({"DelayTime": -50, "RefreshTime": -1})", 10, 10, true, false, "scene-native"},
        {R"({"DelayTime": 1e12, "RefreshTime": 1e30})", 3600, 3600, true, false, "scene-native"},
        {R"({"NativeID": ""})", 10, 10, true, false, "scene-native"},
        {R"({"NativeID": "   "})", 10, 10, true, false, "scene-native"},
        {R"({"NativeID": "remote-native"})", 10, 10, true, false, "remote-native"},
        {R"({"DelayTime": "soon", "AppOpen": 0, "WontToShowAd": "yes"})", 10, 10, true, false,
         "scene-native"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ResetSdks();
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        // Must be in place before the build, which starts the fetch.
        WriteRemote(c.file);
        BuildAndSettle(0.5);
        EXPECT_FLOAT_EQ(ads().adDelayInterTime, c.delay);
        // Both delay fields must agree; setting only one would leave the manager with two
        // different cooldown lengths.
        EXPECT_FLOAT_EQ(ads().interDelayLength, c.delay);
        EXPECT_FLOAT_EQ(ads().RefreshTime, c.refresh);
        EXPECT_EQ(ads().appOpen, c.appOpen);
        EXPECT_EQ(NativeBanner::instance->WontToShowAd, c.native);
        EXPECT_EQ(ads().AdmobNativeID, c.nativeId);
        EXPECT_EQ(ads().NativeID, settings.NativeID) << "the remote id is stored, not wired";
    }
}

TEST_F(RemoteConfigTest, RawValuesStayOnTheComponent) {
    // Here the keys sit under "settings" beside an assignment id, whereas the other tests put them
    // at the top level; both shapes are accepted. The component keeps 4 and 2 as received, because
    // the lower limit applies only to what the ad manager gets.
    WriteRemote(
        R"({"assignmentId": "as-1", "settings": {"DelayTime": 4, "RefreshTime": 2, "NativeID": "n"}})");
    BuildAndSettle(0.5);
    ASSERT_TRUE(Remteconfg::instance);
    EXPECT_FLOAT_EQ(Remteconfg::instance->delayTime, 4);
    EXPECT_FLOAT_EQ(Remteconfg::instance->refreshTime, 2);
    EXPECT_EQ(Remteconfg::instance->nativeAdID, "n");
    EXPECT_EQ(Remteconfg::instance->assignmentId, "as-1");
}

// The three runs share one data folder and depend on their order: the second leaves the cache that
// the third reads.
TEST_F(RemoteConfigTest, OriginTellsFreshCachedOrDefault) {
    // First run: no file, no cache.
    BuildAndSettle(0.5);
    EXPECT_TRUE(host.log().Contains(kDefault));
    EXPECT_TRUE(host.log().Contains("Remote config file missing"));

    // A good answer, kept as the cache.
    ResetSdks();
    GameObject::Destroy(root);
    host.StepFrames(1);
    WriteRemote(R"({"DelayTime": 30})");
    // Without this, messages from the previous run could satisfy the checks below.
    host.log().Clear();
    BuildAndSettle(0.5);
    EXPECT_TRUE(host.log().Contains(kRemote));
    EXPECT_TRUE(std::filesystem::exists(DataPath(RemoteConfigService::kCacheFileName)));

    // The service is gone: the cache answers.
    ResetSdks();
    GameObject::Destroy(root);
    host.StepFrames(1);
    // Only the service's file is removed. The delay of 30 can then come only from the cache, since
    // the default would be 10 and the scene value 7.
    std::filesystem::remove(DataPath(RemoteConfigService::kFileName));
    host.log().Clear();
    BuildAndSettle(0.5);
    EXPECT_TRUE(host.log().Contains(kCached));
    EXPECT_FLOAT_EQ(ads().adDelayInterTime, 30);
}

TEST_F(RemoteConfigTest, AMalformedAnswerKeepsTheDefaultsAndSaysWhy) {
    // A usable cache with a delay no other source has: if a bad answer fell back to it, the result
    // would be 99 and not 10.
    WriteFile(DataPath(RemoteConfigService::kCacheFileName), R"({"settings": {"DelayTime": 99}})");
    // Three ways to be wrong: text that does not parse, a top level that is not an object, and
    // "settings" that is not an object.
    for (const char* bad : {"{\"DelayTime\": ", "[1, 2]", R"({"settings": 5})"}) {
        SCOPED_TRACE(bad);
        ResetSdks();
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        WriteRemote(bad);
        host.log().Clear();
        BuildAndSettle(0.5);
        EXPECT_TRUE(host.log().Contains(LogLevel::Error, "Remote config file ignored: "));
        EXPECT_TRUE(host.log().Contains(kDefault));
        EXPECT_FLOAT_EQ(ads().adDelayInterTime, 10);
    }
}

TEST_F(RemoteConfigTest, AFailedStartUpAppliesNothing) {
    struct Case {
        const char* name;
        bool init, signIn, fetch;
    };
    // One step fails per pass, so each is shown to stop the whole sequence by itself.
    for (Case c : {Case{"services", true, false, false}, Case{"sign-in", false, true, false},
                   Case{"fetch", false, false, true}}) {
        SCOPED_TRACE(c.name);
        ResetSdks();
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        // A valid file that differs from the scene in all three values, so applying any part of it
        // would show.
        WriteRemote(R"({"DelayTime": 30, "WontToShowAd": false, "AppOpen": false})");
        RemoteConfigService::SetFailure(c.init, c.signIn, c.fetch);
        host.log().Clear();
        BuildAndSettle(1);
        // The scene value, not the default of 10: unlike a missing or malformed file, a failed
        // step does not apply defaults either.
        EXPECT_FLOAT_EQ(ads().adDelayInterTime, 7);
        EXPECT_TRUE(ads().appOpen);
        EXPECT_TRUE(NativeBanner::instance->WontToShowAd);
        EXPECT_FLOAT_EQ(Remteconfg::instance->delayTime, 0);
        // This fragment occurs in all three origin messages, so none of them may have been logged.
        EXPECT_FALSE(host.log().Contains("settings loaded this session"));
    }
}

}  // namespace
