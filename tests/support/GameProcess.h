#pragma once
#include <string>

namespace testing_support {

struct GameRun {
    int code = -1;    // exit code, -1 when it did not exit normally
    std::string out;  // what it printed (stdout, and stderr when asked)
};

// Runs the built game binary with the given arguments (a shell word list made by the test itself).
GameRun RunGame(const std::string& args, bool withStderr = true);

// Whether the output's last line is an autoplay's course speed line ("course: 49.4 s simulated in
// 0.0145 s wall (3407x)") with a positive simulated time.
bool EndsWithCourseSpeed(const std::string& out);

}  // namespace testing_support
