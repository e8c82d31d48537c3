#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "city/CityLoader.h"

namespace {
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
             j["speedCameras"] = {{{"reward", 5}}};
         },
         "speedCameras[0].at: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json j = Shipped();
        c.edit(j);
        CityData out;
        std::string error;
        EXPECT_FALSE(CityLoader::Parse(j.dump(), "city.json", out, error));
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
        out.name = "untouched";
        std::string error;
        EXPECT_FALSE(CityLoader::LoadFile(c.path, out, error));
        EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(out.name, "untouched");
    }
}
