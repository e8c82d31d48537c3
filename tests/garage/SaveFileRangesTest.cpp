#include <gtest/gtest.h>

#include <climits>

#include "garage/VehicleData.h"
#include "platform/Log.h"

using namespace platform;

namespace {

// A save file's numbers are held to the catalogue's ranges (plus what the bought stages add), so no
// edited or damaged file can make a car immobile or overflow the upgrade sums.
TEST(SaveFileRanges, EveryNumberOutsideItsRangeIsHeldToIt) {
    struct Case {
        const char* json;
        int32_t VehicleData::*field;
        int32_t expected;
    };
    const Case cases[] = {
        {R"({"TopSpeed":2147483647})", &VehicleData::TopSpeed, 500},
        {R"({"TopSpeed":2147483647,"SpeedLevel":5})", &VehicleData::TopSpeed, 508},
        {R"({"TopSpeed":-5})", &VehicleData::TopSpeed, 40},
        {R"({"price":-1})", &VehicleData::price, 0},
        {R"({"SpeedLevel":2147483647})", &VehicleData::SpeedLevel, 5},
        {R"({"HandlingLevel":-2147483648})", &VehicleData::HandlingLevel, 1},
        {R"({"SavedColor_index":99})", &VehicleData::SavedColor_index, 8},
        {R"({"TopSpeed":180})", &VehicleData::TopSpeed, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        VehicleData r;
        std::string error;
        ASSERT_TRUE(r.FromJson(c.json, error)) << error;
        r.ClampToRanges();
        EXPECT_EQ(r.*c.field, c.expected);
    }
    VehicleData r;
    std::string error;
    LogCapture log;
    ASSERT_TRUE(r.FromJson(R"({"SpeedValue":3e38,"Class":7,"Breakes":-1,"BodyColor":12})", error));
    r.ClampToRanges();
    EXPECT_EQ(r.SpeedValue, 100.0f);
    EXPECT_EQ(r.Class, VehicleClass::C);
    EXPECT_EQ(r.Breakes, Breaking::ABS);
    EXPECT_EQ(r.BodyColor, BodyColorValue::Yellow);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SpeedValue"));
}

}  // namespace
