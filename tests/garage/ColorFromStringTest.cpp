/*
 * Checks how hex text becomes a colour and how that colour reaches a car's materials. The first
 * two tests call the static parsers directly. The rest run on an engine with two vehicles: the
 * static paint call takes the vehicle index as an argument, while the handler's own paint calls
 * look it up in PlayerPrefs. The prefs are shared state, so the fixture clears them before and
 * after a test.
 */
#include <gtest/gtest.h>

#include "garage/Data_Info_Handler.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

using namespace platform;

// Two digits make one channel, divided by 255: "80" is 128, giving about 0.502. Alpha stays 1
// unless a fourth pair is complete.
TEST(ColorFromString, ReadsPairsOfHexDigits) {
    const struct {
        const char* text;
        Color expected;
    } cases[] = {
        {"FF8000", {1, 128 / 255.0f, 0, 1}},
        {"ff8000", {1, 128 / 255.0f, 0, 1}},
        {"00000080", {0, 0, 0, 128 / 255.0f}},
        {"aBcDeF", {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1}},
        {"FF80001", {1, 128 / 255.0f, 0, 1}},                                    // seven characters: no alpha
        {"102030405060", {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 64 / 255.0f}},  // past eight: ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = Data_Info_Handler::GetColorFromString(c.text);
        // Stops the test on an empty result, since the lines below dereference it.
        ASSERT_TRUE(got.has_value());
        EXPECT_FLOAT_EQ(got->r, c.expected.r);
        EXPECT_FLOAT_EQ(got->g, c.expected.g);
        EXPECT_FLOAT_EQ(got->b, c.expected.b);
        EXPECT_FLOAT_EQ(got->a, c.expected.a);
    }
}

// Six hex digits are the minimum, and a sign, a space or an x inside a pair is refused. "FF8000zz"
// fails because the fourth pair is read once it is complete.
TEST(ColorFromString, BadTextIsLoggedAndGivesNoColour) {
    for (const char* text :
         {"", "FF80", "FF800", "GG8000", "FF 800", "-F8000", "+F8000", "FF8000zz", "0x8000"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_FALSE(Data_Info_Handler::GetColorFromString(text).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "GetColorFromString"));
    }
    // The largest signed 32-bit value is accepted; one more would not fit and gives no value
    // instead of wrapping to a negative.
    EXPECT_EQ(Data_Info_Handler::HexToDec("7fffffff"), 0x7FFFFFFF);
    EXPECT_FALSE(Data_Info_Handler::HexToDec("80000000").has_value());
    EXPECT_FALSE(Data_Info_Handler::HexToDec("").has_value());
}

namespace {
struct PaintTest : ::testing::Test {
    Engine engine;
    Vehicles_Data_Container* container = nullptr;
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        container = GameObject::Create("Resources")->AddComponent<Vehicles_Data_Container>();
        for (int i = 0; i < 2; ++i) {
            Vehicle v;
            v.BodyMaterial = std::make_shared<Material>("Body");
            v.RimMaterial = std::make_shared<Material>("Rim");
            v.BodyMaterial->SetMainTexture(std::make_shared<Texture>("vinyl", 2, 2));
            container->vehicle.push_back(v);
        }
        // Only vehicle 1 has a default texture, so tests can see both outcomes when paint removes
        // the vinyl.
        container->vehicle[1].defaultTexture = std::make_shared<Texture>("default", 2, 2);
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }
};
}  // namespace

TEST_F(PaintTest, PaintGoesToTheShownCarAndRimColourToTheDrivenCar) {
    // The two ids differ so that a mix-up shows: body paint follows CurrentVehicleID, rim paint
    // follows PlayerVehicleID.
    PlayerPrefs::SetInt("CurrentVehicleID", 1);
    PlayerPrefs::SetInt("PlayerVehicleID", 0);
    Data_Info_Handler::PaintPanel_ApplyPaint("FF8000", 1);
    auto* handler = GameObject::Create("Info")->AddComponent<Data_Info_Handler>();
    handler->PaintPanel_ApplyPaint("00FF00");
    handler->RimsPanel_ApplyRimPaint("0000FF");
    const Vehicle& shown = container->vehicle[1];
    const Vehicle& driven = container->vehicle[0];
    EXPECT_EQ(shown.BodyMaterial->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(shown.BodyMaterial->mainTexture(), shown.defaultTexture);
    EXPECT_EQ(driven.RimMaterial->color(), Color(0, 0, 1, 1));
    EXPECT_NE(driven.BodyMaterial->mainTexture(), nullptr);  // untouched
    EXPECT_FALSE(shown.RimMaterial->HasColor("_Color"));
}

TEST_F(PaintTest, BadColourStillClearsTheTextureButKeepsTheColour) {
    Vehicle& v = container->vehicle[0];
    v.BodyMaterial->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    Data_Info_Handler::PaintPanel_ApplyPaint("XYZ", 0);
    EXPECT_EQ(v.BodyMaterial->color(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(v.BodyMaterial->mainTexture(), nullptr);  // no default texture on this car
}

TEST_F(PaintTest, VehicleIndexFromTheProfileOutsideTheListIsLogged) {
    auto* handler = GameObject::Create("Info")->AddComponent<Data_Info_Handler>();
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        LogCapture log;
        PlayerPrefs::SetInt("CurrentVehicleID", index);
        PlayerPrefs::SetInt("PlayerVehicleID", index);
        handler->PaintPanel_ApplyPaint("FF0000");
        handler->RimsPanel_ApplyRimPaint("FF0000");
        // One message from each of the two calls; index 2 is the first past the two-entry list.
        EXPECT_EQ(log.Count("no vehicle entry"), 2);
    }
    for (const Vehicle& v : container->vehicle) EXPECT_NE(v.BodyMaterial->color(), Color(1, 0, 0, 1));
}
