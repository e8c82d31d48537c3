#include "garage/VehicleData.h"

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
    FieldJson json = FieldJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "the text is not JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "the JSON is not an object";
        return false;
    }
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
