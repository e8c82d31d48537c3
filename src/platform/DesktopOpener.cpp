#include "platform/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>

#include "platform/Log.h"

extern char** environ;

namespace platform {

bool IsOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7F) return false;  // no spaces or control characters
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
           lower.rfind("mailto:", 0) == 0;
}

bool OpenWithDesktop(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error(Str("OpenURL: refused to open '", url, "'"));
        return false;
    }
    // Without a desktop session there is nowhere for a browser to appear.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        Log::Warning("OpenURL: no desktop session to open a browser in");
        return false;
    }
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error(Str("OpenURL: could not start xdg-open (error ", rc, ")"));
        return false;
    }
    // The opener returns quickly; reap it so no zombie is left behind.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace platform
