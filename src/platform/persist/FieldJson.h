#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace platform::persist {

// Ordered keys (fields come out in declaration order) and float32 numbers, so a float is written in the
// shortest form that reads back to the same 32-bit value.
using FieldJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// A record lists its public fields for these visitors in declaration order:
//     v.Field("name", field);             bool, int32, float, string or an int32-based enum
//     v.ObjectRef("name", instanceID);    a reference, written as {"instanceID": n}
class FieldJsonWriter {
public:
    template <typename T>
    void Field(const char* name, const T& value) {
        if constexpr (std::is_enum_v<T>)
            json_[name] = static_cast<std::int64_t>(value);
        else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
            json_[name] = value;
        else if constexpr (std::is_same_v<T, float>)
            json_[name] = value;
        else {
            static_assert(std::is_same_v<T, std::int32_t>, "unsupported field type");
            json_[name] = static_cast<std::int64_t>(value);
        }
    }
    void ObjectRef(const char* name, std::int32_t instanceID) {
        FieldJson ref = FieldJson::object();
        ref["instanceID"] = static_cast<std::int64_t>(instanceID);
        json_[name] = std::move(ref);
    }
    // No white space; invalid UTF-8 in a string is replaced rather than failing the save.
    std::string Text() const { return json_.dump(-1, ' ', false, FieldJson::error_handler_t::replace); }

private:
    FieldJson json_ = FieldJson::object();
};

// Overwrites each field whose key is present, leaves missing ones, ignores unknown keys. The first key
// with a value of the wrong type marks the read failed; run it on a copy and keep the copy only if ok().
class FieldJsonReader {
public:
    explicit FieldJsonReader(const FieldJson& json) : json_(json) {}

    template <typename T>
    void Field(const char* name, T& value) {
        auto it = json_.find(name);
        if (it == json_.end()) return;
        const FieldJson& v = *it;
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) return Fail(name, "a boolean");
            value = v.template get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) return Fail(name, "a string");
            value = v.template get<std::string>();
        } else if constexpr (std::is_same_v<T, float>) {
            if (!v.is_number()) return Fail(name, "a number");
            float f =
                v.is_number_float() ? v.template get<float>() : static_cast<float>(v.template get<double>());
            if (!std::isfinite(f)) return Fail(name, "a finite number");
            value = f;
        } else {
            std::int32_t i = 0;
            if (!ReadInt32(v, i)) return Fail(name, "a 32-bit integer");
            if constexpr (std::is_enum_v<T>)
                value = static_cast<T>(i);
            else
                value = i;
        }
    }
    void ObjectRef(const char* name, std::int32_t /*instanceID*/) {
        // The identity names an object of the run that wrote it; only the shape is checked.
        auto it = json_.find(name);
        if (it == json_.end()) return;
        if (!it->is_object()) return Fail(name, "an object");
        auto id = it->find("instanceID");
        std::int32_t ignored = 0;
        if (id != it->end() && !ReadInt32(*id, ignored)) Fail(name, "an object with an integer instanceID");
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    static bool ReadInt32(const FieldJson& v, std::int32_t& out) {
        if (v.is_number_unsigned()) {
            auto u = v.template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
            out = static_cast<std::int32_t>(u);
            return true;
        }
        if (!v.is_number_integer()) return false;
        auto s = v.template get<std::int64_t>();
        if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(s);
        return true;
    }
    void Fail(const char* name, const char* expected) {
        if (error_.empty()) error_ = std::string("\"") + name + "\" is not " + expected;
    }

    const FieldJson& json_;
    std::string error_;
};

}  // namespace platform::persist
