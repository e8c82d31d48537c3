/*
 * Plays the game with seeded random input and checks the saved profile after each action.
 * RunMonkey parses the seed and count, builds one Monkey and calls Act until a rule breaks or the
 * count is reached. Act rolls an action, steps the engine through it, then tests the stored
 * balances and selected car. The choices all draw from one generator, so adding, dropping or
 * reordering a draw changes the rest of a seed's run.
 */
#include "MonkeyRun.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "garage/VehicleSaveFile.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"
#include "profile/ProfileKeys.h"
#include "sdk/ads/HouseAds.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Car {
    std::string name;
    bool shippedOwned = false;
};

// Reads the shipped cars in file order, which must match the vehicle IDs because Owned indexes by
// them. A file that can't be parsed gives an empty list, so no car counts as owned and the first
// check fails.
std::vector<Car> ShippedCars(std::string& folder) {
    std::vector<Car> cars;
    std::ifstream in(std::string(GAME_CONTENT_DIR) + "/garage/cars.json");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return cars;
    folder = j.value("PathName", "VehiclesData");
    for (const auto& c : j.value("cars", nlohmann::json::array()))
        cars.push_back(
            {c.value("name", ""), c.value("record", nlohmann::json::object()).value("isUnlocked", false)});
    return cars;
}

class Monkey {
public:
    Monkey(Engine& engine, const GameOptions& o, uint32_t seed) : engine_(engine), options_(o), rng_(seed) {
        // Called in the body because folder_ is declared after cars_ and isn't constructed yet
        // when cars_ would be initialised.
        cars_ = ShippedCars(folder_);
    }

    // One action and the frames after it; returns the broken rule, or empty.
    std::string Act() {
        // Rolls 0 to 54 press a button, 55 to 92 drive and 93 to 99 tap Escape: 55, 38 and 7 in a
        // hundred.
        const unsigned roll = Pick(100);
        if (roll < 55)
            PressAButton();
        else if (roll < 93)
            Drive();
        else
            Tap(KeyCode::Escape);
        Frames(1 + static_cast<int>(Pick(8)));
        return Broken();
    }

private:
    unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            auto state = sdk::ads::HouseAds::State();
            // A full-screen ad is closed before the step as soon as it allows it, so that it
            // doesn't hold up the run.
            if (state.fullScreen && state.fullScreen->closeEnabled) sdk::ads::HouseAds::CloseFullScreen();
            engine_.Step(kFrame);
        }
    }

    void PressAButton() {
        std::vector<Button*> shown;
        for (Button* b : engine_.FindObjectsOfType<Button>())
            if (b->IsAlive() && b->interactable && b->gameObject()->activeInHierarchy()) shown.push_back(b);
        if (shown.empty()) return;
        PointerClick(shown[Pick(static_cast<unsigned>(shown.size()))]->gameObject());
    }

    void Drive() {
        static const KeyCode keys[] = {KeyCode::UpArrow,    KeyCode::DownArrow, KeyCode::LeftArrow,
                                       KeyCode::RightArrow, KeyCode::Space,     KeyCode::LeftShift};
        // Each key is held with a chance of one in three, so opposite keys may be down together,
        // or none at all. The hold lasts 5 to 64 frames, and the release keeps keys from carrying
        // over into the next action.
        std::vector<KeyCode> held;
        for (KeyCode k : keys)
            if (Pick(3) == 0) held.push_back(k);
        for (KeyCode k : held) Input::SetKey(k, true);
        Frames(5 + static_cast<int>(Pick(60)));
        for (KeyCode k : held) Input::SetKey(k, false);
    }

    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
    }

    // The save record decides once it can be read; until then the car's shipped state does. An
    // index outside the list is never owned.
    bool Owned(int index) const {
        if (index < 0 || index >= static_cast<int>(cars_.size())) return false;
        const Car& car = cars_[static_cast<size_t>(index)];
        const std::string file =
            options_.dataDir + "/" + folder_ + "/" + car.name + "/" + car.name + "_Save.txt";
        VehicleData record;
        std::string error;
        if (!VehicleSaveFile::Read(file, record, error)) return car.shippedOwned;
        return record.isUnlocked;
    }

    std::string Broken() const {
        for (const char* key : {ProfileKeys::TotalCash, ProfileKeys::TotalDiamond})
            if (PlayerPrefs::GetInt(key) < 0)
                return std::string(key) + " is " + std::to_string(PlayerPrefs::GetInt(key));
        const int car = PlayerPrefs::GetInt(ProfileKeys::PlayerVehicleID);
        if (!Owned(car)) return "PlayerVehicleID " + std::to_string(car) + " is not an owned car";
        return "";
    }

    Engine& engine_;
    const GameOptions& options_;
    std::mt19937 rng_;
    std::vector<Car> cars_;
    std::string folder_;
};

}  // namespace

// Accepts "7:500" as seed 7 and 500 actions. Comparing used with each half's length rejects
// trailing text such as "7x:500", the catch turns a non-number or an overflow into false, and the
// outputs are written only after both halves pass.
bool ParseMonkey(const std::string& spec, uint32_t& seed, long& actions) {
    auto colon = spec.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= spec.size()) return false;
    try {
        size_t used = 0;
        unsigned long s = std::stoul(spec.substr(0, colon), &used);
        if (used != colon || s > 0xFFFFFFFFul) return false;
        long n = std::stol(spec.substr(colon + 1), &used);
        if (used != spec.size() - colon - 1 || n < 1 || n > 100000000) return false;
        seed = static_cast<uint32_t>(s);
        actions = n;
        return true;
    } catch (...) {
        return false;
    }
}

int RunMonkey(Engine& engine, const GameOptions& options) {
    uint32_t seed = 0;
    long actions = 0;
    if (!ParseMonkey(options.monkey, seed, actions)) {
        std::fprintf(stderr, "game: --monkey needs SEED:ACTIONS, not '%s'\n", options.monkey.c_str());
        return 2;
    }
    Monkey monkey(engine, options, seed);
    for (long i = 1; i <= actions; ++i) {
        std::string broken = monkey.Act();
        if (!broken.empty()) {
            std::printf("monkey: seed %u failed at action %ld in scene %s: %s\n", seed, i,
                        engine.activeSceneName().c_str(), broken.c_str());
            std::fflush(stdout);
            return 1;
        }
    }
    std::printf("monkey: seed %u passed %ld actions\n", seed, actions);
    return 0;
}
