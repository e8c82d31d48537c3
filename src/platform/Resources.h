#pragma once
#include <string>

#include "platform/GameObject.h"

namespace platform {

// The game's packaged resources: object templates stored under a path ("Environments/Sky"), loaded
// by that path at run time. Registering a path again replaces its template.
class Resources {
public:
    static void Register(const std::string& path, Template tmpl);
    // The template under path; an empty one when nothing is stored there.
    static Template Load(const std::string& path);
    static bool Has(const std::string& path);
};

}  // namespace platform
