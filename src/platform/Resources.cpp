/*
 * Keeps one process-wide table of templates by path, where registering a path again replaces its
 * template and loading an unknown one gives a default Template.
 */
#include "platform/Resources.h"

#include <map>

namespace platform {

namespace {
std::map<std::string, Template>& Store() {
    static std::map<std::string, Template> store;
    return store;
}
}  // namespace

void Resources::Register(const std::string& path, Template tmpl) {
    Store()[path] = std::move(tmpl);
}

Template Resources::Load(const std::string& path) {
    auto it = Store().find(path);
    return it == Store().end() ? Template{} : it->second;
}

// An entry whose template tests false counts as absent.
bool Resources::Has(const std::string& path) {
    auto it = Store().find(path);
    return it != Store().end() && it->second;
}

}  // namespace platform
