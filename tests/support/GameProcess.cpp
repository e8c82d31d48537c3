#include "support/GameProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

GameRun RunGame(const std::string& args, bool withStderr) {
    std::string cmd = std::string(GAME_BINARY_DIR) + "/app/game " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testing_support
