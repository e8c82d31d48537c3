/*
 * Checks how the garage's JSON files become catalogue entries, then content, then the live holder.
 * The shipped folder is loaded to show that its cars vary and that its pictures are painted late,
 * while damaged copies show that an error names the file and the field. The holder tests run
 * inside an engine and cover a direct Build, a Build that follows Prepare, and the choice of
 * wheels to make ahead. Their order of calls matters, because Prepare serves a later Build of the
 * same folder and the holder is reached through static instances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/CatalogueShapes.h"
#include "garage/Data_Info_Handler.h"
#include "garage/GarageContent.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/TempDir.h"

using namespace platform;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A copy of the shipped content that a test may damage.
struct ContentCopy {
    testing_support::TempDir dir;
    ContentCopy() {
        // The copy keeps the garage folder's place under its root, so the temporary directory can
        // be passed wherever the content directory is expected.
        fs::copy(CatalogueLoader::ContentDir() + "/garage", dir.path() / "garage",
                 fs::copy_options::recursive);
    }
    // Gives the full path, which the tests also look for inside the loader's error text.
    std::string file(const std::string& name) const { return (dir.path() / "garage" / name).string(); }
    json Read(const std::string& name) const { return json::parse(std::ifstream(file(name))); }
    // Writes a parsed document back, so the file stays valid JSON and only the damaged field is at
    // fault. The temporary stream closes at the end of the statement, so the text is on disk
    // before a load reads it.
    void Write(const std::string& name, const json& j) const { std::ofstream(file(name)) << j.dump(2); }
    // For content that is written as raw text, such as JSON cut off in the middle.
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(file(name)) << text;
    }
};

// True as soon as one pixel differs from the first. An empty list gives false, and front is then
// not called because the loop body does not run.
bool Distinct(const std::vector<Color>& pixels) {
    for (const Color& c : pixels)
        if (!(c == pixels.front())) return true;
    return false;
}

// Reads row by row through GetPixel, the access that makes a picture not yet painted paint itself;
// the lazy painting test depends on this.
std::vector<Color> Pixels(const Texture& t) {
    std::vector<Color> out;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) out.push_back(t.GetPixel(x, y));
    return out;
}

}  // namespace

TEST(CatalogueLoader, ShippedCatalogueIsCompleteAndVaried) {
    CatalogueEntries catalogue;
    std::string error;
    ASSERT_TRUE(CatalogueLoader::Load(CatalogueLoader::ContentDir(), catalogue, error)) << error;
    // The damage cases further down reach as far as cars[7] and wheels[5], so eight cars and six
    // wheels are also the least those cases need.
    ASSERT_GE(catalogue.cars.size(), 8u);
    EXPECT_GE(catalogue.wheels.size(), 6u);
    std::set<std::tuple<int, float, float, float>> figures;
    std::set<VehicleClass> classes;
    std::set<Breaking> assists;
    int owned = 0, withVinyls = 0, withSpoilers = 0, withScoops = 0;
    for (const CarEntry& c : catalogue.cars) {
        const VehicleData& r = c.record;
        figures.insert({r.TopSpeed, r.SpeedValue, r.AccelerationValue, r.HandlingValue});
        classes.insert(r.Class);
        assists.insert(r.Breakes);
        // Each flag adds 0 or 1, so these sums count the cars that have it.
        owned += r.isUnlocked;
        withVinyls += r.hasVinyls;
        withSpoilers += r.hasSpoilers;
        withScoops += r.hasSkoopers;
        // Only a locked car must have a price; one that is owned from the start may cost nothing.
        if (!r.isUnlocked) {
            EXPECT_GT(r.price, 0) << r.name;
        }
    }
    // A set drops repeats, so equal sizes prove that the cars all differ: eight cars with one pair
    // alike would leave seven entries.
    EXPECT_EQ(figures.size(), catalogue.cars.size());
    // Each car drives from its own block: no two share mass, tyres and gearing.
    std::set<std::tuple<float, float, float, size_t>> driving;
    for (const CarEntry& c : catalogue.cars)
        driving.insert(
            {c.driving.mass, c.driving.tyre.staticGrip, c.driving.finalDrive, c.driving.gearRatios.size()});
    // A tuple repeats only if all four figures match, so two cars may share a mass and still count
    // as different.
    EXPECT_EQ(driving.size(), catalogue.cars.size());
    EXPECT_EQ(classes.size(), 3u);
    EXPECT_EQ(assists.size(), 3u);
    EXPECT_GE(owned, 1);
    // With the check above, the player starts with at least one car and has at least one left to
    // buy.
    EXPECT_LT(owned, static_cast<int>(catalogue.cars.size()));
    // Each extra must be on some cars and absent from others, so both cases occur in the shipped
    // data.
    for (int n : {withVinyls, withSpoilers, withScoops}) {
        EXPECT_GT(n, 0);
        EXPECT_LT(n, static_cast<int>(catalogue.cars.size()));
    }
    for (const std::string& c : catalogue.colours)
        EXPECT_TRUE(Data_Info_Handler::GetColorFromString(c).has_value());
    // The artwork is drawn, not flat.
    for (const VinylDesign& v : catalogue.vinyls)
        EXPECT_TRUE(Distinct(Pixels(*VinylTextures::Make(v)))) << v.name;
    // The comparison works both ways: a slick tyre must have a normal map of one colour, and a
    // tyre of another pattern must not.
    for (const TreadDesign& t : catalogue.tyres)
        EXPECT_EQ(Distinct(Pixels(*TreadTextures::MakeNormalMap(t))), t.pattern != "slick") << t.name;
}

TEST(CatalogueLoader, ContentPaintsItsPicturesOnlyWhenFirstShown) {
    CatalogueEntries catalogue;
    std::string error;
    ASSERT_TRUE(CatalogueLoader::Load(CatalogueLoader::ContentDir(), catalogue, error)) << error;
    auto content = GarageContent::Make(catalogue);
    // Copying the pointers shares the textures without reading a pixel, so collecting them paints
    // nothing.
    std::vector<TexturePtr> pictures(content->TireTextures);
    pictures.insert(pictures.end(), content->TireNormalMap.begin(), content->TireNormalMap.end());
    for (const Vehicle& v : content->vehicles) {
        pictures.insert(pictures.end(), v.Vinyls.begin(), v.Vinyls.end());
        if (v.icon_PNG) pictures.push_back(v.icon_PNG->texture);
    }
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(pictures.size(), 10u);
    // This has to come before the first call to Pixels, which paints the texture it reads.
    for (const TexturePtr& t : pictures) EXPECT_FALSE(t->realised()) << t->name;
    // The first look paints it, as it would have been painted up front.
    auto withVinyl = std::find_if(content->vehicles.begin(), content->vehicles.end(),
                                  [](const Vehicle& v) { return !v.Vinyls.empty(); });
    ASSERT_NE(withVinyl, content->vehicles.end());
    const TexturePtr& vinyl = withVinyl->Vinyls.front();
    EXPECT_TRUE(Distinct(Pixels(*vinyl)));
    EXPECT_TRUE(vinyl->realised());
    // Four values are stored for each pixel, so a 64 by 32 picture holds 8192. The cast to size_t
    // keeps the multiplication out of int.
    EXPECT_EQ(vinyl->pixels.size(), size_t(vinyl->width) * vinyl->height * 4);
}

TEST(CatalogueLoader, BadFileIsNamedWithItsOffendingField) {
    // Each case names a file, one change to its parsed JSON and a fragment of the error it must
    // cause. Indices count from zero. Some pairs tell neighbouring rules apart: a gear ratio of 9
    // is refused as a ratio, while 3.5 is refused for not falling below the one before it. The
    // reported path may also differ from the JSON index, as torqueCurve[1][0] is reported as
    // torqueCurve[1].rpm.
    const struct {
        const char* file;
        std::function<void(json&)> damage;
        const char* expected;
    } cases[] = {
        {"cars.json", [](json& j) { j["cars"][2]["record"]["TopSpeed"] = "fast"; },
         "cars.json: cars[2].record.TopSpeed"},
        {"cars.json", [](json& j) { j["cars"][0]["record"].erase("price"); },
         "cars.json: cars[0].record.price: missing"},
        {"cars.json", [](json& j) { j["cars"][1]["record"]["Class"] = 3; }, "cars[1].record.Class"},
        {"cars.json", [](json& j) { j["cars"][1]["record"]["SpeedValue"] = 101; },
         "cars[1].record.SpeedValue"},
        {"cars.json", [](json& j) { j["cars"][1]["name"] = "../Elsewhere"; }, "cars.json: cars[1].name"},
        {"cars.json", [](json& j) { j["cars"][1]["name"] = j["cars"][0]["name"]; },
         "cars[1].name: a second car"},
        {"cars.json", [](json& j) { j["cars"][3]["vinyls"] = {"Nope"}; }, "cars[3].vinyls[0]"},
        {"cars.json", [](json& j) { j["cars"][0]["spoilers"] = 0; }, "cars[0].spoilers"},
        {"cars.json", [](json& j) { j["cars"][4]["body"]["length"] = -1; }, "cars[4].body.length"},
        {"cars.json", [](json& j) { j["cars"][5]["body"]["style"] = "tank"; }, "cars[5].body.style"},
        {"cars.json", [](json& j) { j["cars"][2]["driving"]["mass"] = 0; }, "cars[2].driving.mass"},
        {"cars.json", [](json& j) { j["cars"][2]["driving"].erase("antiRoll"); },
         "cars[2].driving.antiRoll: missing"},
        {"cars.json", [](json& j) { j["cars"][6]["driving"]["gearRatios"][2] = 9; },
         "cars[6].driving.gearRatios[2]: expected a ratio"},
        {"cars.json", [](json& j) { j["cars"][6]["driving"]["gearRatios"][1] = 3.5; },
         "cars[6].driving.gearRatios[1]: expected ratios falling"},
        {"cars.json", [](json& j) { j["cars"][3]["driving"]["torqueCurve"][1][0] = 100; },
         "cars[3].driving.torqueCurve[1].rpm"},
        {"cars.json", [](json& j) { j["cars"][3]["driving"]["torqueCurve"][2] = {5000}; },
         "cars[3].driving.torqueCurve[2]: expected [rpm, share]"},
        {"cars.json", [](json& j) { j["cars"][3]["driving"]["torqueCurve"][2][1] = 0.9; },
         "cars[3].driving.torqueCurve: expected the peak"},
        {"cars.json", [](json& j) { j["cars"][1]["driving"]["driveLayout"] = "sideways"; },
         "cars[1].driving.driveLayout"},
        {"cars.json", [](json& j) { j["cars"][1]["driving"]["driveLayout"] = "biased"; },
         "cars[1].driving.frontShare: missing"},
        {"cars.json", [](json& j) { j["cars"][0]["driving"]["tyre"]["slidingGrip"] = 2; },
         "cars[0].driving.tyre.slidingGrip"},
        {"cars.json", [](json& j) { j["cars"][7]["driving"]["suspension"]["travel"] = "long"; },
         "cars[7].driving.suspension.travel"},
        {"cars.json", [](json& j) { j["cars"][7].erase("driving"); }, "cars[7].driving: missing"},
        {"cars.json", [](json& j) { j["PathName"] = "../up"; }, "cars.json: PathName"},
        {"cars.json", [](json& j) { j["cars"] = json::array(); }, "cars.json: cars"},
        {"colours.json", [](json& j) { j["RedColorValue"] = "GG0000"; }, "colours.json: RedColorValue"},
        {"colours.json", [](json& j) { j.erase("YellowColorValue"); },
         "colours.json: YellowColorValue: missing"},
        {"wheels.json", [](json& j) { j["wheels"] = json::array(); }, "wheels.json: wheels"},
        {"wheels.json", [](json& j) { j["wheels"][5]["radius"] = 3; }, "wheels.json: wheels[5].radius"},
        {"wheels.json", [](json& j) { j["wheels"][2]["style"] = "wooden"; }, "wheels.json: wheels[2].style"},
        {"tyres.json", [](json& j) { j["tyres"][0]["pattern"] = "zigzag"; }, "tyres.json: tyres[0].pattern"},
        {"vinyls.json", [](json& j) { j["vinyls"][1]["colors"] = {"FFFFFF"}; },
         "vinyls.json: vinyls[1].colors"},
        {"vinyls.json", [](json& j) { j = json::array(); }, "vinyls.json: the top level is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new copy for each case keeps the damage from adding up, so the error can only come
        // from this case's change.
        ContentCopy copy;
        json j = copy.Read(c.file);
        c.damage(j);
        copy.Write(c.file, j);
        CatalogueEntries catalogue;
        std::string error;
        EXPECT_FALSE(CatalogueLoader::Load(copy.dir.str(), catalogue, error));
        // Two searches are made because the message must hold both the field's path and the full
        // path of the damaged file.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find(copy.file(c.file)), std::string::npos) << error;
        // A refused load must leave no cars behind, even when the fault lies in another file such
        // as vinyls.json.
        EXPECT_TRUE(catalogue.cars.empty());
    }
}

TEST(CatalogueLoader, MissingOrBrokenFileIsNamed) {
    ContentCopy missing;
    fs::remove(missing.file("tyres.json"));
    ContentCopy broken;
    // The text stops inside the array, so the failure comes from parsing and not from a check on a
    // field.
    broken.WriteText("cars.json", "{\"cars\": [");
    for (const ContentCopy* copy : {&missing, &broken}) {
        CatalogueEntries catalogue;
        std::string error;
        EXPECT_FALSE(CatalogueLoader::Load(copy->dir.str(), catalogue, error));
        // Comparing addresses tells which copy is under test, and so which file the error has to
        // name.
        EXPECT_NE(error.find(copy == &missing ? copy->file("tyres.json") : copy->file("cars.json")),
                  std::string::npos)
            << error;
    }
}

TEST(CatalogueHolder, BuildsTheKeptHolderOrRefusesABadCatalogue) {
    Engine engine;
    LogCapture log;
    ContentCopy bad;
    // An empty array is valid JSON, but the top level of a catalogue file has to be an object.
    bad.WriteText("wheels.json", "[]");
    EXPECT_EQ(CatalogueHolder::Build(bad.dir.str()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Catalogue not loaded: " + bad.file("wheels.json")));
    // The refused build comes first so that this null check means something; after a successful
    // build the instance would be set.
    EXPECT_EQ(Data_Info_Handler::instance, nullptr);

    GameObject* holder = CatalogueHolder::Build(CatalogueLoader::ContentDir());
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(Data_Info_Handler::instance, nullptr);
    EXPECT_EQ(Data_Info_Handler::instance->PathName, "VehiclesData");
    const auto& garage = *Data_Info_Handler::instance->garageData;
    EXPECT_EQ(Vehicles_Data_Container::instance->vehicle.size(), garage.Cars.size());
    EXPECT_EQ(holder->sceneHandle(), 0);  // kept across scene loads
}

// The worker's read is taken only by a Build of the folder it read, reports a bad catalogue as a direct
// read does, and gives every car and wheel its own meshes.
TEST(CatalogueHolder, APreparedCatalogueServesOnlyItsOwnFolder) {
    Engine engine;
    LogCapture log;
    ContentCopy bad;
    bad.WriteText("wheels.json", "[]");

    // Prepare and Build name the same folder, so the bad read made ahead must surface as a null
    // result and the usual error.
    CatalogueHolder::Prepare(bad.dir.str());
    EXPECT_EQ(CatalogueHolder::Build(bad.dir.str()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Catalogue not loaded: " + bad.file("wheels.json")));

    CatalogueHolder::Prepare(bad.dir.str());  // read for another folder: not used
    ASSERT_NE(CatalogueHolder::Build(CatalogueLoader::ContentDir()), nullptr);
    // The bad folder was prepared twice but built once, and only that Build logged the failure.
    // The second read was passed over in silence.
    EXPECT_EQ(log.Count("Catalogue not loaded"), 1);

    // A separate direct load supplies the expected entries, independent of the prepared read being
    // tested.
    CatalogueEntries entries;
    std::string error;
    ASSERT_TRUE(CatalogueLoader::Load(CatalogueLoader::ContentDir(), entries, error)) << error;
    CatalogueHolder::Prepare(CatalogueLoader::ContentDir());
    ASSERT_NE(CatalogueHolder::Build(CatalogueLoader::ContentDir()), nullptr);
    const GarageData& garage = *Data_Info_Handler::instance->garageData;
    ASSERT_EQ(garage.Cars.size(), entries.cars.size());
    for (size_t i = 0; i < entries.cars.size(); ++i) {
        GameObject* car = GameObject::Instantiate(garage.Cars[i]);
        Transform* body = car->transform().Find("BodyMesh");
        ASSERT_NE(body, nullptr);
        // The vertex count is compared with a body made afresh from the entry of the same index,
        // which shows up a model handed to a car with a different count.
        EXPECT_EQ(body->gameObject()->GetComponent<MeshRenderer>()->mesh->vertices.size(),
                  CarShapes::Make(entries.cars[i]).model.body->vertices.size())
            << entries.cars[i].record.name;
    }
    ASSERT_EQ(garage.wheels.size(), entries.wheels.size());
    for (size_t i = 0; i < entries.wheels.size(); ++i) {
        GameObject* wheel = GameObject::Instantiate(garage.wheels[i].wheel->build());
        Transform* rim = wheel->transform().Find("Rim");
        ASSERT_NE(rim, nullptr);
        // Made ahead (the models the shipped cars are fitted with) or when first built: the same mesh.
        EXPECT_EQ(rim->gameObject()->GetComponent<MeshRenderer>()->mesh->vertices,
                  WheelShapes::Make(entries.wheels[i]).rim->vertices)
            << entries.wheels[i].name;
    }
    // What Prepare keeps is reached by static calls and belongs to no object in this test, so it
    // is dropped here and not left for the next test.
    CatalogueHolder::DropPrepared();
}

// The wheel models made ahead are those the shipped cars are fitted with, each once; a rim index no model
// has is left to the car's own check.
TEST(CatalogueHolder, TheWheelsMadeAheadAreTheShippedCarsOwn) {
    // Rims holds the saved rim index of each car in turn, and made the wheel indices expected
    // back.
    struct Case {
        std::vector<int> rims;
        std::vector<size_t> made;
    };
    // There are three wheels, so indices 0 to 2 are valid. Rims 2, 0, 2 give 0 and 2: each once
    // and in rising order, not in the order of the cars. For -1, 3 and 7 nothing is made, and no
    // cars give an empty list.
    const Case cases[] = {{{0, 0, 0}, {0}}, {{2, 0, 2}, {0, 2}}, {{-1, 3, 7}, {}}, {{}, {}}};
    for (const Case& c : cases) {
        CatalogueEntries entries;
        // The wheels stay at their defaults, since the expected results depend only on how many
        // there are.
        entries.wheels.resize(3);
        for (int rim : c.rims) {
            entries.cars.emplace_back();
            entries.cars.back().record.SavedRim_index = rim;
        }
        EXPECT_EQ(CatalogueShapes::FactoryWheels(entries), c.made) << ::testing::PrintToString(c.rims);
    }
}
