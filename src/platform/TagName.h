#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace platform {

class GameObject;

// An object's tag. It reads and compares like a string; setting it tells the engine, which keeps the
// tagged objects indexed so a look-up by tag (the car, the next gate: every frame) walks only those.
class TagName {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    explicit TagName(GameObject* owner) : owner_(owner), value_(kUntagged) {}
    TagName(const TagName&) = delete;
    TagName& operator=(const TagName& other) { return *this = std::string_view(other.value_); }
    TagName& operator=(std::string_view value);

    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    friend bool operator==(const TagName& a, std::string_view b) { return a.value_ == b; }
    friend std::ostream& operator<<(std::ostream& os, const TagName& t);

private:
    GameObject* owner_;
    std::string value_;
};

}  // namespace platform
