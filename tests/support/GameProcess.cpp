/*
 * Runs the game as a separate process through the shell, gathers its output and exit code, and
 * checks the closing line of such output.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>

namespace testing_support {

GameRun RunGame(const std::string& args, bool withStderr) {
    // The arguments reach the shell unquoted, so the caller must quote spaces and special
    // characters.
    std::string cmd =
        std::string(GAME_BINARY_DIR) + "/app/game " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    // A failed popen leaves code at -1 and the output empty.
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool EndsWithCourseSpeed(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t newline = text.rfind('\n');
    const std::string last = newline == std::string::npos ? text : text.substr(newline + 1);
    static const std::regex line(
        R"(course: ([0-9]+\.[0-9]) s simulated in [0-9]+\.[0-9]{4} s wall \([0-9.]+x\))");
    std::smatch m;
    // The capture is the simulated time, so "course: 0.0 s" fits the pattern but still fails here.
    return std::regex_match(last, m, line) && std::stod(m[1]) > 0;
}

}  // namespace testing_support
