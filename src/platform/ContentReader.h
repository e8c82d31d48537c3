#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// Typed, range-checked reads from one content file (courses, the car catalogue, screen settings). The
// first fault is kept as "<file>: <field path>: <what was expected>", so a designer can find it; later
// reads still run but keep that first fault.
class ContentReader {
public:
    using Json = nlohmann::json;

    explicit ContentReader(std::string file) : file_(std::move(file)) {}
    virtual ~ContentReader() = default;

    // The content folder: $GAME_CONTENT_DIR when set, else the one the build was made with.
    static std::string ContentDir();

    // Reads and parses the file; the root must be an object.
    bool Open(Json& root);

    // Each returns false on a fault. An absent optional member leaves out untouched and returns true.
    bool Int(const Json& obj, const std::string& path, const char* key, int& out, int min, int max,
             bool required = true);
    bool Number(const Json& obj, const std::string& path, const char* key, float& out, float min, float max,
                bool required = true);
    // A list entry (or any value) at where, read as Int reads a member.
    bool IntValue(const Json& v, const std::string& where, int& out, int min, int max);
    bool Bool(const Json& obj, const std::string& path, const char* key, bool& out, bool required = true);
    // Any text, the empty one included.
    bool String(const Json& obj, const std::string& path, const char* key, std::string& out,
                bool required = true);
    // A text that is not empty (names, patterns, file names).
    bool Text(const Json& obj, const std::string& path, const char* key, std::string& out);
    // A member that must be an object or an array; nullptr otherwise (a fault when it is there or
    // required). An absent optional array reads as an empty one.
    const Json* Object(const Json& obj, const std::string& path, const char* key, bool required = true);
    const Json* Array(const Json& obj, const std::string& path, const char* key, bool required = true);
    // The member, or nullptr (a fault when required).
    const Json* Get(const Json& obj, const std::string& path, const char* key, bool required = true);

    bool Fail(const std::string& path, const std::string& message);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Item(const std::string& path, size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }
    // A bound as a designer wrote it: 0.01, not 0.010000.
    static std::string Num(float v);

private:
    std::string file_;
    std::string error_;
};

}  // namespace platform
