/*
 * Tests the reading of course and parking files, first from small JSON texts and then from the
 * shipped folders. Two helpers return the smallest valid course and parking level, and the error
 * tests change one member of a fresh copy, parse it, and look for the file name and field path in
 * the message. A failed parse must leave the caller's data as it was. The shipped files are also
 * held to rules on their number, contents and progression that the parser itself is not asked to
 * enforce here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "missions/CourseLibrary.h"
#include "missions/CourseLoader.h"

namespace {

using Json = nlohmann::json;

// Optional members such as coins, hazards, driverLine and failTrigger are left out so that their
// defaults can be seen. The first gate has no respawn point and the second has one, which covers
// both forms. The error test depends on this having exactly one fail zone.
Json MinimalCourse() {
    return Json::parse(R"({
        "name": "Test", "rewards": {"cash": 100, "diamond": 2},
        "start": {"position": [0, 0.6, 4]}, "secondStart": {"position": [0, 0.6, 10], "yaw": 0},
        "gates": [{"position": [0, 0, 30]}, {"position": [0, 0, 60], "respawn": {"position": [0, 1, 64], "yaw": 5}}],
        "failZones": [{"kind": "fall", "position": [0, -18, 0], "size": [100, 6, 100]}],
        "finish": {"position": [0, 0, 90]}
    })");
}

TEST(CourseLoaderTest, AMinimalCourseReadsWithItsDefaults) {
    CourseData c;
    std::string error;
    ASSERT_TRUE(CourseLoader::Parse(MinimalCourse().dump(), "t.json", c, error)) << error;
    EXPECT_EQ(c.rewardCash, 100);
    ASSERT_EQ(c.gates.size(), 2u);
    // A gate without a respawn point puts the car just above its foot.
    EXPECT_EQ(c.gates[0].respawn.position, platform::Vec3(0, 0.5f, 30));
    EXPECT_EQ(c.gates[1].respawn.yaw, 5);
    // With no failTrigger given the index is 0, the first fail zone.
    EXPECT_EQ(c.failTrigger, 0);
    EXPECT_TRUE(c.coins.empty());

    Json boosted = MinimalCourse();
    // A driver line point is x, y, z and speed, with the word boost as an optional fifth item. The
    // first point stops at four, so its flag must stay false.
    boosted["driverLine"] = Json::array({Json::array({0, 0, 0, 0}), Json::array({0, 0, 40, 90, "boost"})});
    ASSERT_TRUE(CourseLoader::Parse(boosted.dump(), "t.json", c, error)) << error;
    ASSERT_EQ(c.driverLine.size(), 2u);
    EXPECT_FALSE(c.driverLine[0].boost);
    EXPECT_TRUE(c.driverLine[1].boost);
    EXPECT_EQ(c.driverLine[1].speed, 90);
}

TEST(CourseLoaderTest, ABadFieldIsReportedWithTheFileAndItsPath) {
    struct Case {
        const char* pointer;  // JSON pointer to change
        Json value;           // null: remove the member
        const char* expected;
    };
    // Where the allowed range depends on the rest of the file, the message follows it: with a
    // single fail zone the only valid failTrigger is 0, hence "from 0 to 0" for a value of 3.
    const Case cases[] = {
        {"/rewards/cash", -5, "t.json: rewards.cash: expected a whole number from 0"},
        {"/rewards/diamond", "ten", "t.json: rewards.diamond: expected a whole number"},
        {"/secondStart", nullptr, "t.json: secondStart: missing"},
        {"/gates/1/position", Json::array({0, 0}),
         "t.json: gates[1].position: expected an array of 3 numbers"},
        {"/gates", Json::array(), "t.json: gates: expected at least one gate"},
        {"/failZones/0/kind", "acid", "t.json: failZones[0].kind: expected \"fall\", \"water\" or \"lava\""},
        {"/failZones/0/size", Json::array({10, 0, 10}),
         "t.json: failZones[0].size: expected numbers from 0.01"},
        {"/failTrigger", 3, "t.json: failTrigger: expected a whole number from 0 to 0"},
        {"/coins", Json::array({Json::array({1, 2, "3"})}),
         "t.json: coins[0]: expected an array of 3 numbers"},
        {"/hazards", Json::array({{{"type", "saw"}}}),
         "t.json: hazards[0].type: expected \"hammer\" or \"floor\""},
        {"/driverLine", Json::array({Json::array({0, 0, 0})}),
         "t.json: driverLine[0]: expected [x, y, z, speed]"},
        {"/driverLine", Json::array({Json::array({0, 0, 0, 50, "nitro"})}),
         "t.json: driverLine[0]: expected \"boost\" as the fifth item"},
        {"/finish", nullptr, "t.json: finish: missing"},
        {"/start/position", Json::array({0, 1e9, 0}),
         "t.json: start.position: expected numbers from -5000 to 5000"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps one broken field from hiding the next.
        Json j = MinimalCourse();
        Json::json_pointer ptr(c.pointer);
        // Removal goes through the parent, since a member can only be erased from the object that
        // holds it: for /finish that is the root, and the key is finish. Assigning through the
        // pointer also creates members the minimal course lacks, such as /coins.
        if (c.value.is_null())
            j[ptr.parent_pointer()].erase(ptr.back());
        else
            j[ptr] = c.value;
        CourseData out;
        // A marker that no input contains, so a parse that fails after filling in part of the
        // result is caught.
        out.name = "untouched";
        std::string error;
        EXPECT_FALSE(CourseLoader::Parse(j.dump(), "t.json", out, error)) << c.pointer;
        // The expected text only has to occur in the message, so a case may give just the
        // beginning of it, as the one for diamond does.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
        EXPECT_EQ(out.name, "untouched") << c.pointer;
    }
    CourseData out;
    std::string error;
    // When the text is not JSON at all there is no field to name, and the path reads (file)
    // instead. A file that cannot be opened is reported the same way.
    EXPECT_FALSE(CourseLoader::Parse("{\"name\": ", "broken.json", out, error));
    EXPECT_EQ(error, "broken.json: (file): expected a JSON object");
    EXPECT_FALSE(CourseLoader::LoadFile("/nonexistent/course.json", out, error));
    EXPECT_EQ(error, "/nonexistent/course.json: (file): cannot be read");
}

TEST(CourseLoaderTest, TheShippedCoursesAreTenOfEachAndAllLoad) {
    for (const char* folder : {CourseLibrary::kStuntsFolder, CourseLibrary::kMegaRampsFolder}) {
        std::vector<std::string> errors;
        std::vector<CourseData> courses = CourseLibrary::LoadFolder(folder, &errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        ASSERT_EQ(courses.size(), 10u) << folder;
        // Starts again for each folder, so stunt courses and mega ramps are compared only among
        // themselves. Equal gate counts are allowed from one level to the next, but fewer are not.
        size_t lastGates = 0;
        for (const CourseData& c : courses) {
            EXPECT_GE(c.gates.size(), 2u) << c.file;
            EXPECT_GE(c.gates.size(), lastGates) << c.file << ": fewer gates than the level before";
            lastGates = c.gates.size();
            EXPECT_GE(c.failZones.size(), 2u) << c.file;  // under the road, and water or lava
            EXPECT_FALSE(c.coins.empty()) << c.file;
            EXPECT_GT(c.rewardCash, 0) << c.file;
            EXPECT_GT(c.rewardDiamond, 0) << c.file;
            EXPECT_GE(c.driverLine.size(), 2u) << c.file;
        }
    }
}

// The bay has no size and the first leg has neither reverse nor speed, so defaults must fill them
// in. The second leg sets both.
Json MinimalParking() {
    return Json::parse(R"({
        "name": "P", "rewards": {"cash": 200, "diamond": 1},
        "start": {"position": [0, 0.6, 0]},
        "bay": {"position": [0, 0, 25]},
        "parker": [{"points": [[0, 0, 25, 0]]}, {"reverse": true, "speed": 5, "points": [[0, 0, 20, 0]]}]
    })");
}

TEST(CourseLoaderTest, AParkingLevelReadsWithTheSameChecksAsACourse) {
    ParkingData p;
    std::string error;
    ASSERT_TRUE(CourseLoader::ParseParking(MinimalParking().dump(), "p.json", p, error)) << error;
    // The size a bay gets when the file gives none.
    EXPECT_EQ(p.bay.size, platform::Vec3(3.2f, 3, 6));
    ASSERT_EQ(p.parker.size(), 2u);
    EXPECT_FALSE(p.parker[0].reverse);
    EXPECT_TRUE(p.parker[1].reverse);
    EXPECT_EQ(p.parker[1].speed, 5);

    struct Case {
        const char* pointer;
        Json value;  // null: remove the member
        const char* expected;
    };
    // A value that is present but out of range is refused, not clamped: a speed of 90 is an error
    // because a leg allows 1 to 40.
    const Case cases[] = {
        {"/bay", nullptr, "p.json: bay: missing"},
        {"/bay/size", Json::array({3, 3, 0}), "p.json: bay.size: expected numbers from 0.01"},
        {"/rewards/cash", -1, "p.json: rewards.cash: expected a whole number from 0"},
        {"/parker", Json::array(), "p.json: parker: expected at least one leg"},
        {"/parker/0/points", Json::array(), "p.json: parker[0].points: expected at least one point"},
        {"/parker/1/reverse", "yes", "p.json: parker[1].reverse: expected true or false"},
        {"/parker/1/speed", 90, "p.json: parker[1].speed: expected a number from 1 to 40"},
        {"/cones", Json::array({Json::array({1, 2})}), "p.json: cones[0]: expected an array of 3 numbers"},
        {"/parkedCars", Json::array({{{"yaw", 90}}}), "p.json: parkedCars[0].position: missing"},
        {"/barriers", Json::array({{{"position", {0, 0, 0}}, {"length", 0}}}),
         "p.json: barriers[0].length: expected a number from 0.5"},
    };
    for (const Case& c : cases) {
        // Works as in the course test: a fresh copy, one change, and an output that must keep its
        // marker.
        Json j = MinimalParking();
        Json::json_pointer ptr(c.pointer);
        if (c.value.is_null())
            j[ptr.parent_pointer()].erase(ptr.back());
        else
            j[ptr] = c.value;
        ParkingData out;
        out.name = "untouched";
        EXPECT_FALSE(CourseLoader::ParseParking(j.dump(), "p.json", out, error)) << c.pointer;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
        EXPECT_EQ(out.name, "untouched") << c.pointer;
    }
}

TEST(CourseLoaderTest, TheShippedParkingLevelsAreTwentyFiveAndAllLoad) {
    std::vector<std::string> errors;
    std::vector<ParkingData> levels = CourseLibrary::LoadParkingFolder(&errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(levels.size(), 25u);
    // Starting from 0 means that the first level must pay something too, and each later one
    // strictly more than the one before.
    int lastCash = 0;
    bool reverses = false;
    for (const ParkingData& p : levels) {
        EXPECT_GT(p.rewardCash, lastCash) << p.file << ": pays no more than the level before";
        lastCash = p.rewardCash;
        EXPECT_GT(p.rewardDiamond, 0) << p.file;
        // Once a reversing leg has been found the flag stays true, so one such leg in the whole
        // set is enough.
        for (const ParkerLeg& leg : p.parker) reverses = reverses || leg.reverse;
    }
    EXPECT_TRUE(reverses);
}

}  // namespace
