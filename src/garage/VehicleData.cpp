/*
 * Turns a car's record into JSON and back, and forces loaded numbers into usable ranges. Writing
 * and reading both walk the fields through VisitFields, so a field added there is saved and loaded
 * under the same key. FromJson does not check ranges; ClampToRanges is a separate call to make
 * after it.
 */
#include "garage/VehicleData.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/persist/FieldJson.h"

using platform::persist::FieldJson;
using platform::persist::FieldJsonReader;
using platform::persist::FieldJsonWriter;

std::string VehicleData::ToJson() const {
    FieldJsonWriter writer;
    VisitFields(*this, writer);
    return writer.Text();
}

bool VehicleData::FromJson(const std::string& text, std::string& error) {
    // With exceptions off, a syntax error comes back as a discarded value, tested next.
    FieldJson json = FieldJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "the text is not JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "the JSON is not an object";
        return false;
    }
    // Reading fills a copy that starts from the current values: a missing key keeps its old value,
    // and a bad field found halfway leaves the real record untouched.
    VehicleData copy = *this;
    FieldJsonReader reader(json);
    VisitFields(copy, reader);
    if (!reader.ok()) {
        error = reader.error();
        return false;
    }
    *this = std::move(copy);
    return true;
}

namespace {
// The catalogue's ranges, widened by what the upgrades bought so far add (two per stage past the first).
int Headroom(int stage) {
    return 2 * (stage - 1);
}

// The casts to and from int let the enum fields share this check with the plain integers.
template <typename T>
void ClampInt(const std::string& car, const char* field, T& value, int lo, int hi) {
    const int v = static_cast<int>(value);
    const int c = std::clamp(v, lo, hi);
    if (c == v) return;
    platform::Log::Warning(platform::Str("VehicleData: ", car, " has ", field, " ", v, " outside ", lo, "..",
                                         hi, "; using ", c));
    value = static_cast<T>(c);
}

void ClampFloat(const std::string& car, const char* field, float& value, float lo, float hi) {
    const float c = std::clamp(value, lo, hi);
    // Values already in range return here, so the log names real changes only.
    if (c == value) return;
    platform::Log::Warning(platform::Str("VehicleData: ", car, " has ", field, " ", value, " outside ", lo,
                                         "..", hi, "; using ", c));
    value = c;
}
}  // namespace

// The three stages must be clamped first, because the limits further down are computed from them;
// a wild stage would otherwise widen its own limit.
void VehicleData::ClampToRanges() {
    const std::string& n = name;
    ClampInt(n, "SpeedLevel", SpeedLevel, 1, kTopStage);
    ClampInt(n, "AccelerationLevel", AccelerationLevel, 1, kTopStage);
    ClampInt(n, "HandlingLevel", HandlingLevel, 1, kTopStage);
    ClampInt(n, "price", price, 0, 1000000);
    // At speed stage 5 the upper limit is 508, so a car at the catalogue's 500 keeps its four
    // upgrades.
    ClampInt(n, "TopSpeed", TopSpeed, 40, 500 + Headroom(SpeedLevel));
    ClampInt(n, "Class", Class, 0, 2);
    ClampInt(n, "Breakes", Breakes, 0, 2);
    ClampInt(n, "transmissionType", transmissionType, 0, 1);
    ClampFloat(n, "SpeedValue", SpeedValue, 0, 100.0f + static_cast<float>(Headroom(SpeedLevel)));
    ClampFloat(n, "AccelerationValue", AccelerationValue, 0,
               100.0f + static_cast<float>(Headroom(AccelerationLevel)));
    ClampFloat(n, "HandlingValue", HandlingValue, 0, 100.0f + static_cast<float>(Headroom(HandlingLevel)));
    // The range 0 to 8 covers the nine colours from Black to Yellow.
    ClampInt(n, "BodyColor", BodyColor, 0, 8);
    ClampInt(n, "RimColor", RimColor, 0, 8);
    ClampInt(n, "SavedColor_index", SavedColor_index, 0, 8);
    ClampInt(n, "SavedRimColor_index", SavedRimColor_index, 0, 8);
    // Part indexes are checked against the car's own parts where they are put on.
}
