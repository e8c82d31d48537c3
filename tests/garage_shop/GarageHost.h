#pragma once
#include <memory>
#include <string>

#include "garage/VehicleData.h"
#include "support/GameHost.h"
#include "support/TempDir.h"

// The game booted to the main menu with the garage open, as a player reaches it. Rewarded videos fill
// (or not) and earn their reward after one second. A second run on the same data folder plays a restart.
class GarageHost {
public:
    struct Options {
        std::string dataDir;  // empty: a fresh temp folder
        bool videosFill = true;
    };
    GarageHost() : GarageHost(Options{}) {}
    explicit GarageHost(const Options& options);
    ~GarageHost();

    testing_support::GameHost* operator->() { return host_.get(); }
    const std::string& dataDir() const { return dataDir_; }

    // Clicks a button by name and runs a frame; fails the test when it cannot be clicked.
    void Press(const std::string& name);
    void Browse(int car) { Press("Car_" + std::to_string(car)); }
    // Presses a video button, waits for the reward and closes the advert.
    void WatchVideo(const std::string& button);
    void Wait(double seconds);
    std::string Text(const std::string& name);
    bool Shown(const std::string& name) { return host_->IsActive(name); }

    // The record of the car on show, and a catalogue record by vehicle index.
    VehicleData& Current();
    VehicleData& Record(int car);
    // Makes the save of car's record fail: its folder is replaced by a plain file.
    void BreakSaveFolder(int car);
    void RepairSaveFolder(int car);

private:
    std::string VehicleFolder(int car);
    std::unique_ptr<testing_support::TempDir> temp_;
    std::string dataDir_;
    std::unique_ptr<testing_support::GameHost> host_;
};
