/*
 * Pins the bytes of a save file and the JSON inside it. Encode wraps a record's ToJson text in a
 * fixed 22-byte header, a variable-length size prefix and one end byte, and Decode undoes this.
 * The tests go from the outer layout through the prefix to the JSON keys, then check round trips
 * and refusals. A refused input has to leave the target record as it was and give an error text.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>

#include "garage/VehicleData.h"
#include "garage/VehicleSaveFile.h"
#include "platform/persist/StringRecord.h"

using namespace platform::persist;

namespace {

// Takes ints because a braced list of char would reject constants such as 0xFF as narrowing where
// char is signed. Appending byte by byte also keeps zeros, at which a C string would end.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Copies the representation so that values which compare equal can still be told apart: 0.0f and
// -0.0f are equal under ==, but their bits are 0x00000000 and 0x80000000.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

VehicleData SampleRecord() {
    VehicleData d;
    d.name = "VehicleData_Test";
    d.DataFilesCreated = true;
    // The quotes need escaping in JSON and the last character takes two UTF-8 bytes, so a round
    // trip of this record exercises both.
    d.VehicleName = "Test \"Car\" \xC3\xA9";
    d.price = 250;
    d.TopSpeed = 212;
    d.Class = VehicleClass::B;
    d.Breakes = Breaking::ESP;
    d.CompanyName = "Maker";
    d.MaxTorque = "520";
    d.transmissionType = Transmission::Manual;
    d.Mileage = "8";
    d.SpeedValue = 0.1f;
    d.AccelerationValue = 1.0f / 3.0f;
    d.HandlingValue = FLT_MIN;
    d.BodyColor = BodyColorValue::Blue;
    d.RimColor = BodyColorValue::Gold;
    d.hasVinyls = true;
    d.hasSpoilers = true;
    d.hasSkoopers = true;
    d.vinylIsApplied = true;
    d.SpoilerIsApplied = true;
    d.SkooperIsApplied = false;
    d.isUnlocked = true;
    d.SavedColor_index = 7;
    d.SavedRimColor_index = 3;
    d.SavedVinyl_index = 2;
    d.SavedSpoiler_index = 1;
    // A negative index, like the maximum in HandlingLevel below, must come back as written:
    // decoding does not hold numbers to their ranges. That is the job of ClampToRanges.
    d.SavedSkooper_index = -4;
    d.SavedRim_index = 5;
    d.SavedTire_index = 2;
    d.SavedTireWidth_index = 3;
    d.UpgradesLevelsAdjusted = true;
    d.SpeedLevel = 5;
    d.AccelerationLevel = 2;
    d.HandlingLevel = std::numeric_limits<int32_t>::max();
    return d;
}

// Every field that goes to the file, compared exactly (floats by their bits).
void ExpectSameFields(const VehicleData& a, const VehicleData& b) {
    // name is not among the JSON keys, and SelectedWheel is not restored by reading, so neither is
    // compared.
    EXPECT_EQ(a.DataFilesCreated, b.DataFilesCreated);
    EXPECT_EQ(a.VehicleName, b.VehicleName);
    EXPECT_EQ(a.price, b.price);
    EXPECT_EQ(a.TopSpeed, b.TopSpeed);
    EXPECT_EQ(a.Class, b.Class);
    EXPECT_EQ(a.Breakes, b.Breakes);
    EXPECT_EQ(a.CompanyName, b.CompanyName);
    EXPECT_EQ(a.MaxTorque, b.MaxTorque);
    EXPECT_EQ(a.transmissionType, b.transmissionType);
    EXPECT_EQ(a.Mileage, b.Mileage);
    EXPECT_EQ(Bits(a.SpeedValue), Bits(b.SpeedValue));
    EXPECT_EQ(Bits(a.AccelerationValue), Bits(b.AccelerationValue));
    EXPECT_EQ(Bits(a.HandlingValue), Bits(b.HandlingValue));
    EXPECT_EQ(a.BodyColor, b.BodyColor);
    EXPECT_EQ(a.RimColor, b.RimColor);
    EXPECT_EQ(a.hasVinyls, b.hasVinyls);
    EXPECT_EQ(a.hasSpoilers, b.hasSpoilers);
    EXPECT_EQ(a.hasSkoopers, b.hasSkoopers);
    EXPECT_EQ(a.vinylIsApplied, b.vinylIsApplied);
    EXPECT_EQ(a.SpoilerIsApplied, b.SpoilerIsApplied);
    EXPECT_EQ(a.SkooperIsApplied, b.SkooperIsApplied);
    EXPECT_EQ(a.isUnlocked, b.isUnlocked);
    EXPECT_EQ(a.SavedColor_index, b.SavedColor_index);
    EXPECT_EQ(a.SavedRimColor_index, b.SavedRimColor_index);
    EXPECT_EQ(a.SavedVinyl_index, b.SavedVinyl_index);
    EXPECT_EQ(a.SavedSpoiler_index, b.SavedSpoiler_index);
    EXPECT_EQ(a.SavedSkooper_index, b.SavedSkooper_index);
    EXPECT_EQ(a.SavedRim_index, b.SavedRim_index);
    EXPECT_EQ(a.SavedTire_index, b.SavedTire_index);
    EXPECT_EQ(a.SavedTireWidth_index, b.SavedTireWidth_index);
    EXPECT_EQ(a.UpgradesLevelsAdjusted, b.UpgradesLevelsAdjusted);
    EXPECT_EQ(a.SpeedLevel, b.SpeedLevel);
    EXPECT_EQ(a.AccelerationLevel, b.AccelerationLevel);
    EXPECT_EQ(a.HandlingLevel, b.HandlingLevel);
}

}  // namespace

TEST(SaveFileFormat, StartsWithTheFixedHeaderAndEndsWithMessageEnd) {
    const std::string bytes = VehicleSaveFile::Encode(SampleRecord());
    const std::string header = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});
    // Guards the substr calls below, which throw when their start lies past the end.
    ASSERT_GT(bytes.size(), header.size() + 2);
    EXPECT_EQ(bytes.substr(0, 22), header);
    EXPECT_EQ(static_cast<uint8_t>(bytes.back()), 0x0B);
    // The text between prefix and end byte is the whole JSON.
    const std::string json = SampleRecord().ToJson();
    // Two prefix bytes cover lengths from 128 to 16383.
    EXPECT_EQ(bytes.size(), 22 + 2 + json.size() + 1);  // this record's JSON needs a 2-byte prefix
    EXPECT_EQ(bytes.substr(24, json.size()), json);
}

// A prefix byte carries seven bits, lowest first, and its high bit says that another follows. 300
// is 2 * 128 + 44, so the first byte is 44 with the high bit set, 0xAC, and the second is 0x02.
TEST(SaveFileFormat, LengthPrefixTakesOneMoreByteAtEachSevenBits) {
    const struct {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0x00})},         {127, Bytes({0x7F})},         {128, Bytes({0x80, 0x01})},
        {300, Bytes({0xAC, 0x02})}, {16383, Bytes({0xFF, 0x7F})}, {16384, Bytes({0x80, 0x80, 0x01})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const std::string bytes = EncodeStringRecord(text);
        EXPECT_EQ(bytes.substr(22, c.prefix.size()), c.prefix);
        EXPECT_EQ(bytes.size(), 22 + c.prefix.size() + c.length + 1);
        std::string back, error;
        ASSERT_TRUE(DecodeStringRecord(bytes, back, error)) << error;
        EXPECT_EQ(back, text);
    }
}

// Four bytes carry 28 bits, so the fifth starts at bit 28. There 0x07 completes 31 set bits, which
// is 0x7FFFFFFF, while 0x08 would set bit 31, the sign of an int32.
TEST(SaveFileFormat, LengthPrefixBeyondInt32IsRefused) {
    const struct {
        std::string bytes;
        bool ok;
        uint32_t value;
    } cases[] = {
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}), true, 0x7FFFFFFFu},
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x08}), false, 0},        // would be negative
        {Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), false, 0},  // six bytes
        {Bytes({0x80, 0x80}), false, 0},                          // runs off the end
    };
    for (const auto& c : cases) {
        // The cases are bare prefixes without the header, hence the start at 0.
        size_t offset = 0;
        uint32_t value = 0;
        EXPECT_EQ(ReadLengthPrefix(c.bytes, offset, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(SaveFileFormat, JsonHasEveryFieldInOrderWithoutWhiteSpace) {
    VehicleData d;
    // The space sits inside a value, so the checks below look for white space after a colon or
    // comma and not for any space at all.
    d.VehicleName = "A B";
    const std::string json = d.ToJson();
    EXPECT_EQ(json.find('\n'), std::string::npos);
    EXPECT_EQ(json.find(": "), std::string::npos);
    EXPECT_EQ(json.find(", "), std::string::npos);
    const char* keys[] = {"DataFilesCreated",
                          "VehicleName",
                          "price",
                          "TopSpeed",
                          "Class",
                          "Breakes",
                          "CompanyName",
                          "MaxTorque",
                          "transmissionType",
                          "Mileage",
                          "SpeedValue",
                          "AccelerationValue",
                          "HandlingValue",
                          "BodyColor",
                          "RimColor",
                          "hasVinyls",
                          "hasSpoilers",
                          "hasSkoopers",
                          "SelectedWheel",
                          "vinylIsApplied",
                          "SpoilerIsApplied",
                          "SkooperIsApplied",
                          "isUnlocked",
                          "SavedColor_index",
                          "SavedRimColor_index",
                          "SavedVinyl_index",
                          "SavedSpoiler_index",
                          "SavedSkooper_index",
                          "SavedRim_index",
                          "SavedTire_index",
                          "SavedTireWidth_index",
                          "UpgradesLevelsAdjusted",
                          "SpeedLevel",
                          "AccelerationLevel",
                          "HandlingLevel"};
    size_t at = 0;
    for (const char* k : keys) {
        // Searching from the last match makes this an order check: a key written too early lies
        // before that point and is not found. The quotes and the colon keep a key from matching
        // inside a longer name.
        size_t found = json.find(std::string("\"") + k + "\":", at);
        ASSERT_NE(found, std::string::npos) << k << " missing or out of order in " << json;
        at = found;
    }
    // The 24 characters end inside the word false, which pins the first key and its default value.
    EXPECT_EQ(json.substr(0, 24), "{\"DataFilesCreated\":fals");
    EXPECT_NE(json.find("\"CompanyName\":\"\""), std::string::npos);  // absent text is ""
    // A record without a wheel writes id 0, and the next test checks that a real model's id is not
    // 0.
    EXPECT_NE(json.find("\"SelectedWheel\":{\"instanceID\":0}"), std::string::npos);
    EXPECT_NE(json.find("\"SpeedLevel\":1"), std::string::npos);
}

TEST(SaveFileFormat, SelectedWheelIsWrittenAsItsInstanceId) {
    VehicleData d;
    auto model = std::make_shared<WheelModel>("Rim", nullptr);
    d.SelectedWheel = model;
    EXPECT_NE(model->instanceID(), 0);
    EXPECT_NE(
        d.ToJson().find("\"SelectedWheel\":{\"instanceID\":" + std::to_string(model->instanceID()) + "}"),
        std::string::npos);
}

TEST(SaveFileFormat, WriteThenReadGivesIdenticalFields) {
    const VehicleData written = SampleRecord();
    // Floats that need all nine digits, the extremes and a negative zero.
    for (float f : {0.1f, 1.0f / 3.0f, 16777217.0f, FLT_MIN, FLT_MAX, -0.0f, 1e-45f, 99.99f}) {
        SCOPED_TRACE(f);
        VehicleData w = written;
        // The literal 16777217 has no float of its own and is already 16777216, and 1e-45f is the
        // smallest positive float. Negative zero only survives if its sign is written.
        w.SpeedValue = f;
        VehicleData read;
        read.SelectedWheel = std::make_shared<WheelModel>("Other", nullptr);
        std::string error;
        ASSERT_TRUE(VehicleSaveFile::Decode(VehicleSaveFile::Encode(w), read, error)) << error;
        ExpectSameFields(w, read);
        EXPECT_NE(read.SelectedWheel, nullptr);  // the reader leaves the reference to the wheel pass
    }
}

TEST(SaveFileFormat, MissingKeysLeaveFieldsAndUnknownKeysAreIgnored) {
    // FromJson lays the text over the existing record: keys that are present replace their fields,
    // and a whole number such as 12 is accepted for a float.
    VehicleData d = SampleRecord();
    const VehicleData before = d;
    std::string error;
    ASSERT_TRUE(d.FromJson(
        R"({"price":999,"NotAField":[1,2,{"x":null}],"SelectedWheel":{"instanceID":-7},"SpeedValue":12})",
        error))
        << error;
    EXPECT_EQ(d.price, 999);
    EXPECT_EQ(d.SpeedValue, 12.0f);
    VehicleData expected = before;
    expected.price = 999;
    expected.SpeedValue = 12.0f;
    ExpectSameFields(expected, d);

    ASSERT_TRUE(d.FromJson("{}", error));
    ExpectSameFields(expected, d);
}

// Reading is all or nothing. When a good price of 5 is followed by a TopSpeed of the wrong type,
// the price must not reach the record either, so nothing may be stored there until the whole text
// has been checked.
TEST(SaveFileFormat, TextThatIsNotARecordLeavesEveryField) {
    const char* texts[] = {
        "",
        "not json",
        "[1,2,3]",
        "\"text\"",
        "{\"price\":5",
        R"({"price":5,"TopSpeed":"fast"})",  // wrong type after a good key
        R"({"DataFilesCreated":1})",         // bool as number
        R"({"price":1.5})",                  // int as float
        R"({"price":2147483648})",           // past int32
        R"({"price":-2147483649})",
        R"({"SpeedValue":"1"})",
        R"({"SpeedValue":1e39})",  // not a float32
        R"({"VehicleName":null})",
        R"({"SelectedWheel":5})",
        R"({"SelectedWheel":{"instanceID":"x"}})",
        "{\"VehicleName\":\"\xFF\"}",  // not UTF-8
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        VehicleData d = SampleRecord();
        std::string error;
        EXPECT_FALSE(d.FromJson(t, error));
        EXPECT_FALSE(error.empty());
        ExpectSameFields(SampleRecord(), d);
    }
}

TEST(SaveFileFormat, DamagedStreamsAreRefused) {
    const std::string good = VehicleSaveFile::Encode(SampleRecord());
    std::string wrongHeader = good;
    // Offset 5 holds 0xFF in a good header and offset 17, changed below, holds 0x06.
    wrongHeader[5] = 0x00;
    std::string wrongRecordType = good;
    wrongRecordType[17] = 0x07;
    std::string longer = good;
    // The bytes 0xFF 0x7F read as 127 + 127 * 128 = 16383, longer than the text that follows.
    longer[22] = static_cast<char>(0xFF);  // length far past the end
    longer[23] = 0x7F;
    std::string noEnd = good;
    noEnd.back() = 0x0A;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 22)},
        {"truncated text", good.substr(0, good.size() - 10)},
        {"missing end byte", good.substr(0, good.size() - 1)},
        {"wrong header", wrongHeader},
        {"wrong record type", wrongRecordType},
        {"length past the end", longer},
        {"other end byte", noEnd},
        {"trailing bytes", good + "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleData d = SampleRecord();
        // Differs from the 250 in the stream, so even a partly stored record would show.
        d.price = 1;
        std::string error;
        EXPECT_FALSE(VehicleSaveFile::Decode(c.bytes, d, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(d.price, 1);
    }
}
