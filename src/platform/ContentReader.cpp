/*
 * Reads typed values out of a parsed JSON file and turns a wrong type or range into one readable
 * message. Open comes first and fills the root; the typed readers then fetch a member through Get,
 * check it and write the result only when it passes. Faults go through Fail, which keeps the first
 * one, so a caller may read a whole file and test ok() once at the end.
 */
#include "platform/ContentReader.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/persist/AtomicFile.h"

namespace platform {

std::string ContentReader::ContentDir() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("GAME_CONTENT_DIR"); env && *env) return env;
    return GAME_CONTENT_DIR;
}

std::string ContentReader::Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool ContentReader::Open(Json& root) {
    std::string text, error;
    if (!persist::ReadWholeFile(file_, text, error)) return Fail("", error);
    // With exceptions off, bad syntax comes back as a discarded value, which the next line tests.
    root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return Fail("", "not valid JSON");
    if (!root.is_object()) return Fail("", "the top level is not an object");
    return true;
}

bool ContentReader::Fail(const std::string& path, const std::string& message) {
    // With file "a.json", path "cars[2].mass" and message "missing" the text is "a.json:
    // cars[2].mass: missing"; an empty path drops the middle part.
    if (error_.empty()) error_ = file_ + ": " + (path.empty() ? std::string() : path + ": ") + message;
    return false;
}

const ContentReader::Json* ContentReader::Get(const Json& obj, const std::string& path, const char* key,
                                              bool required) {
    // The returned pointer points into obj, so it is good only while that document lives
    // unchanged.
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(Join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

bool ContentReader::Int(const Json& obj, const std::string& path, const char* key, int& out, int min, int max,
                        bool required) {
    const Json* v = Get(obj, path, key, required);
    // Get has already recorded a missing required member; for an optional one the caller's default
    // stays in out.
    if (!v) return !required;
    return IntValue(*v, Join(path, key), out, min, max);
}

bool ContentReader::IntValue(const Json& v, const std::string& where, int& out, int min, int max) {
    if (!v.is_number_integer()) return Fail(where, "expected a whole number");
    // An unsigned value past the int range must not wrap round into it.
    const long long x = v.is_number_unsigned() && v.get<unsigned long long>() > 0x7FFFFFFFull
                            ? (1ll << 40)
                            : v.get<long long>();
    if (x < min || x > max)
        return Fail(where,
                    "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<int>(x);
    return true;
}

bool ContentReader::Number(const Json& obj, const std::string& path, const char* key, float& out, float min,
                           float max, bool required) {
    const Json* v = Get(obj, path, key, required);
    if (!v) return !required;
    const std::string where = Join(path, key);
    if (!v->is_number()) return Fail(where, "expected a number");
    const double x = v->get<double>();
    // The finite test is needed because NaN compares false with both bounds and would pass them.
    if (!std::isfinite(x) || x < min || x > max)
        return Fail(where, "expected a number from " + Num(min) + " to " + Num(max));
    out = static_cast<float>(x);
    return true;
}

bool ContentReader::Bool(const Json& obj, const std::string& path, const char* key, bool& out,
                         bool required) {
    const Json* v = Get(obj, path, key, required);
    if (!v) return !required;
    if (!v->is_boolean()) return Fail(Join(path, key), "expected true or false");
    out = v->get<bool>();
    return true;
}

bool ContentReader::String(const Json& obj, const std::string& path, const char* key, std::string& out,
                           bool required) {
    const Json* v = Get(obj, path, key, required);
    if (!v) return !required;
    if (!v->is_string()) return Fail(Join(path, key), "expected a text");
    out = v->get<std::string>();
    return true;
}

bool ContentReader::Text(const Json& obj, const std::string& path, const char* key, std::string& out) {
    const Json* v = Get(obj, path, key, true);
    if (!v) return false;
    // The type test must come first, since get_ref throws on a value that is not a string.
    if (!v->is_string() || v->get_ref<const std::string&>().empty())
        return Fail(Join(path, key), "expected a text that is not empty");
    out = v->get<std::string>();
    return true;
}

const ContentReader::Json* ContentReader::Object(const Json& obj, const std::string& path, const char* key,
                                                 bool required) {
    const Json* v = Get(obj, path, key, required);
    // An absent optional object and one of the wrong type both give nullptr, but only the second
    // calls Fail.
    if (v && !v->is_object()) {
        Fail(Join(path, key), "expected an object");
        return nullptr;
    }
    return v;
}

const ContentReader::Json* ContentReader::Array(const Json& obj, const std::string& path, const char* key,
                                                bool required) {
    // Static, so the pointer handed out for an absent optional array outlives the call and can be
    // looped over like a real one.
    static const Json empty = Json::array();
    const Json* v = Get(obj, path, key, required);
    if (!v) return required ? nullptr : &empty;
    if (!v->is_array()) {
        Fail(Join(path, key), "expected an array");
        return nullptr;
    }
    return v;
}

}  // namespace platform
