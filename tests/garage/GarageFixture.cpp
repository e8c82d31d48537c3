/*
 * Builds the small world the garage tests run in and drives it. Start replaces the engine, the
 * prefs and the records but keeps the temp folder, so save files outlive a Restart and can be
 * loaded by the next run. Tests then spawn cars from the built content, step frames and compare
 * the record, the visuals and the bytes on disk. Start has to come before calls that use the
 * engine or the content.
 */
#include "GarageFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "garage/CatalogueHolder.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"

using namespace platform;

CatalogueEntries GarageFixture::SmallCatalogue() {
    CatalogueEntries s;
    s.PathName = "Saves";
    // Tests rely on these positions: index 4 is green, 7 is blue and 8 is the last.
    s.colours = {"000000", "FFFFFF", "808080", "D4AF37", "00FF00", "FF0000", "FF8000", "0000FF", "FFFF00"};
    s.wheels = {{"Small", 0, 5, 0.30f, 0.22f}, {"Big", 100, 6, 0.40f, 0.25f}};
    s.tyres = {{"Street", "grooves", 4}, {"Slick", "slick", 1}};
    s.vinyls = {{"Stripes", "stripes", {Color(1, 1, 1), Color(1, 0, 0)}, 2},
                {"Checker", "checker", {Color(1, 1, 1), Color(0, 0, 0)}, 4},
                {"Dots", "dots", {Color(1, 1, 0), Color(0, 0, 0)}, 3}};
    auto car = [](const char* name, bool created, bool vinyls, int spoilers, int scoops) {
        CarEntry c;
        c.record.name = name;
        c.record.VehicleName = name;
        c.record.DataFilesCreated = created;
        c.record.TopSpeed = 180;
        c.record.BodyColor = BodyColorValue::Red;
        c.record.hasVinyls = vinyls;
        c.record.hasSpoilers = spoilers > 0;
        c.record.hasSkoopers = scoops > 0;
        c.spoilers = spoilers;
        c.scoops = scoops;
        // Three vinyls exist but a car offers two of them, so index 2 is already out of range for
        // a car.
        if (vinyls) c.vinyls = {0, 1};
        return c;
    };
    s.cars = {car("Alpha", false, true, 2, 0), car("Beta", true, true, 1, 2),
              car("Gamma", true, false, 0, 0)};
    return s;
}

void GarageFixture::SetUp() {
    log = std::make_unique<LogCapture>();
    catalogue = SmallCatalogue();
}

void GarageFixture::StopEngine() {
    // Finish the frame first: the engine's teardown does not expect objects still queued for destruction.
    if (engine) Frame();
    engine.reset();
}

void GarageFixture::TearDown() {
    StopEngine();
    PlayerPrefs::DeleteAll();
}

void GarageFixture::Start(const CatalogueEntries& s) {
    catalogue = s;
    // Restart passes the member itself, so this can be a self-assignment.
    StopEngine();
    PlayerPrefs::DeleteAll();
    EngineConfig config;
    config.dataDir = dir.str();
    engine = std::make_unique<Engine>(config);
    engine->inputHook = [] { Input::BeginFrame(); };
    content = GarageContent::Make(catalogue);
    // A failed ASSERT returns from Start alone; the calling test goes on.
    ASSERT_NE(CatalogueHolder::Build(content), nullptr);
}

void GarageFixture::Restart() {
    Start(catalogue);
}

void GarageFixture::Frame(int n) {
    // Three steps make 0.05 s of engine time.
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60.0);
}

GameObject* GarageFixture::Spawn(int car) {
    return GameObject::Instantiate(content->garageData->Cars[static_cast<size_t>(car)]);
}

void GarageFixture::Toggle(GameObject* car) {
    car->SetActive(false);
    car->SetActive(true);
}

std::string GarageFixture::SaveFolder(int car) const {
    return dir.str() + "/" + catalogue.PathName + "/" + catalogue.cars[static_cast<size_t>(car)].record.name;
}

std::string GarageFixture::SaveFile(int car) const {
    // For car 0 of the small catalogue this ends in Saves/Alpha/Alpha_Save.txt.
    return SaveFolder(car) + "/" + catalogue.cars[static_cast<size_t>(car)].record.name + "_Save.txt";
}

std::string GarageFixture::ReadBytes(const std::string& path) const {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void GarageFixture::WriteBytes(const std::string& path, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

Vehicle& GarageFixture::Visuals(int car) {
    return Vehicles_Data_Container::instance->vehicle[static_cast<size_t>(car)];
}
