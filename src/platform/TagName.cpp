/*
 * Changes an object's tag and, once the new value is stored, passes the old one to the engine;
 * equal values are skipped.
 */
#include "platform/TagName.h"

#include <ostream>

#include "platform/Engine.h"

namespace platform {

TagName& TagName::operator=(std::string_view value) {
    if (value_ == value) return *this;
    std::string before = std::move(value_);
    value_ = value;
    if (Engine::HasInstance()) Engine::Get().OnTagChanged(owner_, before);
    return *this;
}

std::ostream& operator<<(std::ostream& os, const TagName& t) {
    return os << t.value_;
}

}  // namespace platform
