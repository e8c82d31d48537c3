#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "garage/CatalogueEntries.h"
#include "garage/GarageContent.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/TempDir.h"

// A small catalogue (three cars, two wheel models, two tyres, three vinyls) on a headless engine whose data
// folder is a temp dir. Restart() plays a new run on the same folder with the shipped values again.
class GarageFixture : public ::testing::Test {
protected:
    static CatalogueEntries SmallCatalogue();

    void SetUp() override;
    void TearDown() override;

    // Starts a run: fresh engine, fresh records, the kept catalogue object.
    void Start(const CatalogueEntries& catalogue);
    void Restart();
    void StopEngine();
    void Frame(int n = 1);
    platform::GameObject* Spawn(int car);
    void Toggle(platform::GameObject* car);

    std::string SaveFolder(int car) const;
    std::string SaveFile(int car) const;
    std::string ReadBytes(const std::string& path) const;
    void WriteBytes(const std::string& path, const std::string& bytes) const;
    VehicleData& Record(int car) { return *content->records[static_cast<size_t>(car)]; }
    Vehicle& Visuals(int car);

    testing_support::TempDir dir;
    CatalogueEntries catalogue;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<GarageContent> content;
    std::unique_ptr<platform::LogCapture> log;
};
