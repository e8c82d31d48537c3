/*
 * Runs one engine inside the test process: the constructor resets process-wide state, then either
 * boots the game or just opens the preferences store on the same data folder, and the destructor
 * takes it down. The stepping methods advance the engine by whole frames of kFrame, and the scene
 * and advert waits are both RunUntil with a different predicate. Since input, settings and
 * preferences are process-wide, a second host made while one is alive would reset state under the
 * first.
 */
#include "support/GameHost.h"

#include "platform/GameObject.h"
#include "platform/GlobalSettings.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"
#include "platform/vehicle/ControlScheme.h"
#include "scenes/Boot.h"
#include "sdk/ads/HouseAds.h"

using namespace platform;

namespace testing_support {

GameHost::GameHost() : GameHost(Options{}) {}

GameHost::GameHost(Options options) {
    if (options.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->str();
    } else {
        dataDir_ = options.dataDir;
    }
    log_ = std::make_unique<LogCapture>();
    Log::SetConsoleLevel(LogLevel::Error);
    Input::Reset();
    ResetGlobalSettings();  // mixer, listener, quality and screen are process-wide
    TouchControls::Reset();
    VehicleSettings::SetMobileControlMode(MobileControlMode::TouchScreen);
    EngineConfig cfg;
    cfg.seed = options.seed;
    cfg.dataDir = dataDir_;
    cfg.sceneLoadSeconds = options.sceneLoadSeconds;
    engine_ = std::make_unique<Engine>(cfg);
    engine_->inputHook = [] { Input::BeginFrame(); };
    if (options.boot) {
        scenes::BootOptions boot;
        boot.dataDir = dataDir_;
        boot.firstScene = options.firstScene;
        scenes::Boot(*engine_, boot);
    } else {
        PlayerPrefs::Open(dataDir_ + "/profile.db");
    }
}

GameHost::~GameHost() {
    // The engine goes first, while the log capture and data folder still exist. Members die in
    // reverse order after this body, so a temp folder, declared first, is removed last.
    engine_.reset();
    scenes::Shutdown();
    Input::Reset();
    Log::SetConsoleLevel(LogLevel::Info);
}

void GameHost::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
}

void GameHost::StepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.03 s is 1.8 frames, plus 0.5 is 2.3, so 2 frames run. Under
    // half a frame steps nothing.
    StepFrames(static_cast<int>(seconds / kFrame + 0.5));
}

bool GameHost::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    int frames = static_cast<int>(maxSeconds / kFrame + 0.5);
    // Testing before stepping means a condition that already holds costs no frame.
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        engine_->Step(kFrame);
    }
    // Sees the effect of the last step; with maxSeconds of 0 it is the only test made.
    return pred();
}

bool GameHost::RunUntilScene(const std::string& name, double maxSeconds) {
    return RunUntil([&] { return engine_->activeSceneName() == name; }, maxSeconds);
}

bool GameHost::CloseAdverts(double maxSeconds) {
    // The predicate acts as well as asks: a close that returns false is tried again after the next
    // frame.
    return RunUntil(
        [] { return !sdk::ads::HouseAds::IsFullScreenShowing() || sdk::ads::HouseAds::CloseFullScreen(); },
        maxSeconds);
}

GameObject* GameHost::Find(const std::string& nameOrPath) const {
    return engine_->Find(nameOrPath);
}
GameObject* GameHost::FindAny(const std::string& nameOrPath) const {
    return engine_->FindIncludingInactive(nameOrPath);
}

bool GameHost::Click(const std::string& nameOrPath) {
    GameObject* go = Find(nameOrPath);
    return go && PointerClick(go);
}

std::optional<std::string> GameHost::TextOf(const std::string& nameOrPath) const {
    // Looks among inactive objects too, so text on a hidden panel can be read.
    GameObject* go = FindAny(nameOrPath);
    if (!go) return std::nullopt;
    if (auto* t = go->GetComponent<Text>()) return t->text;
    if (Transform* child = go->transform().Find("Text"))
        if (auto* t = child->gameObject()->GetComponent<Text>()) return t->text;
    return std::nullopt;
}

int GameHost::PrefInt(const std::string& key, int def) const {
    return PlayerPrefs::GetInt(key, def);
}
float GameHost::PrefFloat(const std::string& key, float def) const {
    return PlayerPrefs::GetFloat(key, def);
}
std::string GameHost::PrefString(const std::string& key, const std::string& def) const {
    return PlayerPrefs::GetString(key, def);
}
bool GameHost::HasPref(const std::string& key) const {
    return PlayerPrefs::HasKey(key);
}

}  // namespace testing_support
