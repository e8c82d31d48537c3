/*
 * Reads typed values from one JSON file and remembers the first thing that was wrong. Open parses
 * the file into the caller's root, and the typed reads then look up a key through Member, check
 * type and range, and write the result. Every fault goes through Fail, so one failed read leaves
 * ok() false for good. A failed typed read leaves its output argument unchanged.
 */
#include "garage/ContentReader.h"

#include <cmath>

#include "platform/persist/AtomicFile.h"

bool ContentReader::Open(Json& root) {
    std::string text, error;
    if (!platform::persist::ReadWholeFile(file_, text, error)) return Fail("", error);
    // With exceptions off, bad JSON yields a discarded value instead of a throw, so it must be
    // tested before root is used.
    root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return Fail("", "not valid JSON");
    if (!root.is_object()) return Fail("", "the top level is not an object");
    return true;
}

// Later faults are ignored, since they often follow from the first. It returns false so that
// callers can report and leave in one statement.
bool ContentReader::Fail(const std::string& path, const std::string& message) {
    if (error_.empty()) error_ = file_ + ": " + (path.empty() ? std::string() : path + ": ") + message;
    return false;
}

// The pointer refers into obj, so it is valid only while obj lives and is not changed.
const ContentReader::Json* ContentReader::Member(const Json& obj, const std::string& path, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        Fail(Join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

bool ContentReader::Int(const Json& obj, const std::string& path, const char* key, int& out, int min,
                        int max) {
    const Json* v = Member(obj, path, key);
    if (!v) return false;
    const std::string where = Join(path, key);
    const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
    // A value written as 5.0 is refused, because the parser stores it as a floating-point number.
    if (!v->is_number_integer()) return Fail(where, "expected an integer" + range);
    // A huge unsigned value could turn negative when read as signed and slip into the range.
    // Anything above the largest int is replaced by 2 to the power 40, which exceeds every
    // possible max and so fails the test below.
    long long x = v->is_number_unsigned() && v->get<unsigned long long>() > 0x7FFFFFFFull
                      ? (1ll << 40)
                      : v->get<long long>();
    if (x < min || x > max) return Fail(where, "expected an integer" + range);
    out = static_cast<int>(x);
    return true;
}

bool ContentReader::Number(const Json& obj, const std::string& path, const char* key, float& out, float min,
                           float max) {
    const Json* v = Member(obj, path, key);
    if (!v) return false;
    const std::string where = Join(path, key);
    // Integers count as numbers here. Other types become NAN, which the isfinite test turns into
    // the same range message.
    double x = v->is_number() ? v->get<double>() : NAN;
    if (!std::isfinite(x) || x < min || x > max)
        return Fail(where, "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<float>(x);
    return true;
}

bool ContentReader::Bool(const Json& obj, const std::string& path, const char* key, bool& out) {
    const Json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(Join(path, key), "expected true or false");
    out = v->get<bool>();
    return true;
}

// An empty text counts as a fault, just like a wrong type.
bool ContentReader::String(const Json& obj, const std::string& path, const char* key, std::string& out) {
    const Json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_string() || v->get_ref<const std::string&>().empty())
        return Fail(Join(path, key), "expected a text that is not empty");
    out = v->get<std::string>();
    return true;
}

// Returns null both for a missing member and for one of the wrong type, with the fault already
// recorded; an empty object is accepted.
const ContentReader::Json* ContentReader::Object(const Json& obj, const std::string& path, const char* key) {
    const Json* v = Member(obj, path, key);
    if (v && !v->is_object()) {
        Fail(Join(path, key), "expected an object");
        return nullptr;
    }
    return v;
}

const ContentReader::Json* ContentReader::Array(const Json& obj, const std::string& path, const char* key) {
    const Json* v = Member(obj, path, key);
    if (v && !v->is_array()) {
        Fail(Join(path, key), "expected a list");
        return nullptr;
    }
    return v;
}
