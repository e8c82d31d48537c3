#pragma once
#include <string>

namespace testing_support {

struct GameRun {
    int code = -1;     // exit code, -1 when it did not exit normally
    std::string out;   // what it printed (stdout, and stderr when asked)
};

// Runs the built game binary with the given arguments (a shell word list made by the test itself).
GameRun RunGame(const std::string& args, bool withStderr = true);

}  // namespace testing_support
