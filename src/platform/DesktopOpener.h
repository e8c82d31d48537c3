#pragma once
#include <string>

namespace platform {

// Opens a web or mail address with the desktop's opener (xdg-open), without a shell, so the address can
// never run as a command. Only http, https and mailto addresses are opened; anything else is logged and
// refused. Returns whether the opener was started.
bool OpenWithDesktop(const std::string& url);

// The check on its own, for callers and tests.
bool IsOpenableUrl(const std::string& url);

}  // namespace platform
