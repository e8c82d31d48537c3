#pragma once
#include <nlohmann/json.hpp>
#include <string>

// Typed, range-checked reads from one content file. The first fault is kept as
// "<file>: <field path>: <what was expected>", so a designer can find it.
class ContentReader {
public:
    using Json = nlohmann::json;

    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    // Reads and parses the file; the root must be an object.
    bool Open(Json& root);

    bool Int(const Json& obj, const std::string& path, const char* key, int& out, int min, int max);
    bool Number(const Json& obj, const std::string& path, const char* key, float& out, float min, float max);
    bool Bool(const Json& obj, const std::string& path, const char* key, bool& out);
    bool String(const Json& obj, const std::string& path, const char* key, std::string& out);
    // A member that must be an object or an array; nullptr (and a fault) otherwise.
    const Json* Object(const Json& obj, const std::string& path, const char* key);
    const Json* Array(const Json& obj, const std::string& path, const char* key);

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

private:
    const Json* Member(const Json& obj, const std::string& path, const char* key);

    std::string file_;
    std::string error_;
};
