/*
 * Starts the game through a shell, collects its standard output, and picks the saved record out of
 * the tagged line. If the process cannot be started, the result keeps exit code -1 and a null
 * record.
 */
#include "SavedRecord.h"

#include <sys/wait.h>

#include <cstdio>

SavedRecord SavedRecord::Read(const std::string& dataDir, const std::string& car) {
    SavedRecord out;
    const std::string cmd = std::string(GAME_BINARY_DIR) + "/app/game --headless --data-dir '" + dataDir +
                            "' --perf-run '" + car + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) out.output += buf;
    const int status = pclose(p);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string tag = "saved record: ";
    const size_t at = out.output.find(tag);
    if (at != std::string::npos) {
        const size_t end = out.output.find('\n', at);
        // Exceptions are turned off here, so malformed text yields a discarded value, which fails
        // the callers' is_object check.
        out.record =
            nlohmann::json::parse(out.output.substr(at + tag.size(), end - at - tag.size()), nullptr, false);
    }
    return out;
}
