#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/TempDir.h"

namespace testing_support {

// Boots the whole game headless on a fixed clock (60 frames per second of simulated time) in a temp data
// folder (or a given one, to play a second run on the same profile), and drives it as a player would.
class GameHost {
public:
    struct Options {
        std::string dataDir;  // empty: a fresh temp folder, removed afterwards
        uint32_t seed = 1;
        double sceneLoadSeconds = 0.1;
        std::string firstScene = "Splash";
        bool boot = true;  // false: engine only, for tests that build their own scene
    };
    // The engine alone, no game booted: for tests that build their own scene.
    static Options EngineOnly() {
        Options o;
        o.boot = false;
        return o;
    }
    GameHost();
    explicit GameHost(Options options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    platform::Engine& engine() { return *engine_; }
    const std::string& dataDir() const { return dataDir_; }
    platform::LogCapture& log() { return *log_; }

    static constexpr double kFrame = 1.0 / 60.0;
    void StepFrames(int frames = 1);
    // Simulated real seconds (frames of 1/60 s).
    void StepSeconds(double seconds);
    // Steps until pred holds or maxSeconds of simulated real time pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds);
    bool RunUntilScene(const std::string& scene, double maxSeconds = 30);
    // Steps until no full-screen advert shows, closing each one as a player does; whether none is left.
    bool CloseAdverts(double maxSeconds = 10);
    std::string scene() const { return engine_->activeSceneName(); }
    double gameTime() const { return engine_->time(); }

    // Active object by name or path; nullptr when absent or inactive.
    platform::GameObject* Find(const std::string& nameOrPath) const;
    platform::GameObject* FindAny(const std::string& nameOrPath) const;  // inactive too
    bool IsActive(const std::string& nameOrPath) const { return Find(nameOrPath) != nullptr; }
    // Clicks the button on the named active object through the pointer's path. False when it could not.
    bool Click(const std::string& nameOrPath);
    // The text of a Text on the object (or its "Text" child); empty optional when there is none.
    std::optional<std::string> TextOf(const std::string& nameOrPath) const;

    int PrefInt(const std::string& key, int def = 0) const;
    float PrefFloat(const std::string& key, float def = 0) const;
    std::string PrefString(const std::string& key, const std::string& def = "") const;
    bool HasPref(const std::string& key) const;

private:
    std::unique_ptr<TempDir> temp_;
    std::string dataDir_;
    std::unique_ptr<platform::LogCapture> log_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
