/*
 * Checks CityLoader against the shipped city file and against faulty input. The first two tests
 * load the real file and hold its content to minimum counts and to places on the road grid. The
 * other two give damaged JSON text to Parse and unreadable paths to LoadFile, then look in the
 * error text for the file, field or reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "city/CityLoader.h"

namespace {
// Parses the file anew on each call, so a case can edit its copy without affecting the next one.
nlohmann::json Shipped() {
    std::ifstream in(CityLoader::ShippedPath());
    return nlohmann::json::parse(in);
}
}  // namespace

TEST(CityLoaderTest, TheShippedCityHasWhatTheGameNeeds) {
    CityData c;
    std::string error;
    ASSERT_TRUE(CityLoader::LoadFile(CityLoader::ShippedPath(), c, error)) << error;
    EXPECT_GE(c.blocks.size(), 16u);
    EXPECT_GE(c.trafficCars, 40);
    EXPECT_GE(c.pedestrians, 40);
    EXPECT_GE(c.police.size(), 1u);
    EXPECT_FALSE(c.restartZones.empty());
    EXPECT_FALSE(c.ramps.empty());
}

// Distance from a point to the nearest road line, and whether that road runs east-west.
std::pair<float, bool> OffRoad(const CityData& c, float x, float z) {
    const float h = c.HalfExtent();
    // Road lines lie one spacing apart starting at -h. With h = 160 and spacing 80, v = 30 gives
    // 190; the nearest line is at 160, so the result is 30.
    auto off = [&](float v) { return std::abs(v + h - c.spacing * std::round((v + h) / c.spacing)); };
    // A z close to a line means a road running along x, hence true for east-west. A tie gives
    // false.
    return off(z) < off(x) ? std::make_pair(off(z), true) : std::make_pair(off(x), false);
}

TEST(CityLoaderTest, TheShippedJobsStandOnTheStreets) {
    CityData c;
    std::string error;
    ASSERT_TRUE(CityLoader::LoadFile(CityLoader::ShippedPath(), c, error)) << error;
    EXPECT_GE(c.taxiJobs.size(), 6u);
    ASSERT_GE(c.speedCameras.size(), 8u);
    for (const CitySpeedCamera& cam : c.speedCameras) {
        SCOPED_TRACE(testing::Message() << cam.at.x << ", " << cam.at.z);
        auto [off, eastWest] = OffRoad(c, cam.at.x, cam.at.z);
        EXPECT_LT(off, 0.5f);  // across the middle of a road
        // Along it, and half a block from the junctions: a straight run in and out.
        const float along = eastWest ? cam.at.x : cam.at.z;
        // Passing the same coordinate twice makes both distances equal, so first is the distance
        // to the nearest crossing road. It peaks at 0.5 spacing in mid-block; above 0.3 keeps the
        // camera well clear of both junctions.
        EXPECT_GT(OffRoad(c, along, along).first, 0.3f * c.spacing);
        // The rounded |sin| is 1 for headings near 90 or 270 and 0 near 0 or 180, so the camera
        // must face along its road, in either direction.
        EXPECT_EQ(std::lround(std::abs(std::sin(cam.at.heading * 3.14159265f / 180))), eastWest ? 1 : 0);
        EXPECT_GT(cam.requiredSpeed, 40);
    }
    int inPark = 0, onRoads = 0;
    const CityBlock* park = nullptr;
    for (const CityBlock& b : c.blocks)
        if (b.kind == "stuntPark") park = &b;
    ASSERT_TRUE(park);
    const platform::Vec3 centre = c.BlockCentre(park->column, park->row);
    for (const CityToken& t : c.tokens) {
        const bool parked = std::abs(t.at.x - centre.x) < 0.5f * c.BlockInner() &&
                            std::abs(t.at.z - centre.z) < 0.5f * c.BlockInner();
        inPark += parked;
        // Skipping parked tokens counts each token at most once, so the sum below equals the total
        // only if none lies outside both the park and the roads.
        onRoads += !parked && OffRoad(c, t.at.x, t.at.z).first < 0.5f * c.roadWidth;
    }
    EXPECT_EQ(inPark + onRoads, static_cast<int>(c.tokens.size()));
    EXPECT_GE(inPark, 3);
    EXPECT_GE(onRoads, 10);
}

TEST(CityLoaderTest, AFaultNamesTheFileAndTheField) {
    struct Case {
        const char* what;
        void (*edit)(nlohmann::json&);
        const char* error;
    };
    const Case cases[] = {
        {"no grid", [](nlohmann::json& j) { j.erase("grid"); }, "city.json: grid: missing"},
        {"a tunnel across the city",
         [](nlohmann::json& j) {
             j["tunnel"]["to"] = {3, 1};
         },
         "city.json: tunnel: expected two neighbouring junctions"},
        {"a block off the grid", [](nlohmann::json& j) { j["blocks"][0]["column"] = 9; }, "blocks[0].column"},
        {"an unknown prop", [](nlohmann::json& j) { j["props"][2]["kind"] = "statue"; }, "props[2].kind"},
        {"a negative count", [](nlohmann::json& j) { j["traffic"]["cars"] = -1; }, "traffic.cars"},
        {"a speed camera without a place",
         [](nlohmann::json& j) {
             // The nested braces build an array of one object that has only a reward, so the error
             // must carry index 0.
             j["speedCameras"] = {{{"reward", 5}}};
         },
         "speedCameras[0].at: missing"},
        {"a token of no known kind", [](nlohmann::json& j) { j["tokens"][0]["kind"] = "gold"; },
         "tokens[0].kind: expected cash or diamond"},
        {"a taxi job without its drop-off", [](nlohmann::json& j) { j["taxiJobs"][1].erase("dropoff"); },
         "taxiJobs[1].dropoff: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json j = Shipped();
        c.edit(j);
        CityData out;
        std::string error;
        EXPECT_FALSE(CityLoader::Parse(j.dump(), "city.json", out, error));
        // Matched as a substring, since some cases give only the field and leave out the file
        // name.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    CityData out;
    std::string error;
    EXPECT_FALSE(CityLoader::Parse("{ not json", "city.json", out, error));
    EXPECT_NE(error.find("city.json"), std::string::npos);
}

// The city goes through the same file reader as the other content: a missing file or a folder in its
// place is named, and nothing is read from it.
TEST(CityLoaderTest, AFileThatCannotBeReadIsNamed) {
    const std::string folder = ::testing::TempDir() + "city_loader_folder";
    std::filesystem::create_directories(folder);
    struct Case {
        std::string path;
        const char* error;
    };
    const Case cases[] = {{folder + "/absent.json", "cannot open"}, {folder, "not a regular file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CityData out;
        // A marker that shows whether a failed load wrote to the caller's data.
        out.name = "untouched";
        std::string error;
        EXPECT_FALSE(CityLoader::LoadFile(c.path, out, error));
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the path.
        EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(out.name, "untouched");
    }
}
