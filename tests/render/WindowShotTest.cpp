/*
 * Checks real pictures from windows on a virtual X display, once with the game binary as a child
 * process and once with an engine and window built in this process. The fixture starts one server
 * for the whole suite, and each test first asserts that it reported a display. The child gets that
 * display through an edited copy of the environment, while the in-process test changes this
 * program's own environment before it opens a window. Both save their last frame as a PNG and read
 * it back to judge it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Quality.h"
#include "render/DemoTrack.h"
#include "render/ImageCheck.h"
#include "render/Window.h"
#include "support/TempDir.h"

extern char** environ;

using namespace platform;
using namespace render;

namespace {

// A private X server for this test program: real X windows without a desktop.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd",  fd,          "-screen",
                                         "0",    "1280x800x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child keeps only the write end, whose descriptor number stays the same across the
        // spawn and so matches the one passed after -displayfd.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With this copy closed, the server holds the write end, so the read below returns 0 if
        // the server exits early instead of blocking forever.
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // The server writes its display number once it accepts connections.
        char buf[16] = {};
        ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        // Drops a trailing newline: "99\n" gives n = 3 and display ":99". On end of file or a read
        // error the display stays empty, which SetUp reports.
        if (n > 0) display_ = ":" + std::string(buf, buf + n - (buf[n - 1] == '\n' ? 1 : 0));
    }
    ~Xvfb() {
        // A failed start leaves -1 here, and kill(-1) would signal every process this user may
        // signal. The wait reaps the server so that no zombie remains.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs a program with DISPLAY pointing at the server; returns its exit status.
int RunWithDisplay(const std::vector<std::string>& args, const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        // Inherited values are dropped so that the DISPLAY added below is the only one and a
        // driver such as "offscreen" cannot keep the child off the X server.
        if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0) env.push_back(v);
    }
    env.push_back("DISPLAY=" + display);
    std::vector<char*> argv, envp;
    // argv needs writable, null-terminated strings, so it points into this copy, which must stay
    // unchanged until the spawn.
    std::vector<std::string> a = args;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, as a failed spawn does, so a crash cannot pass for exit
    // status 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectGoodShot(const std::string& path) {
    RgbaImage img;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(ReadPng(path, img)) << path;
    EXPECT_EQ(ScreenshotProblem(img, 1280, 720), "") << path;
}

class WindowUnderXvfb : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new Xvfb(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start (scripts/setup.sh installs it)";
    }
    static Xvfb* server_;
    testing_support::TempDir dir_;
};
Xvfb* WindowUnderXvfb::server_ = nullptr;

TEST_F(WindowUnderXvfb, TheGameOpensItsWindowAndShowsTheMainMenu) {
    std::string shot = dir_.str() + "/menu.png";
    int rc = RunWithDisplay({std::string(GAME_BINARY_DIR) + "/app/game", "--data-dir", dir_.str() + "/data",
                             "--frames", "240", "--screenshot", shot},
                            server_->display());
    ASSERT_EQ(rc, 0);
    ExpectGoodShot(shot);
}

TEST_F(WindowUnderXvfb, ADrivingSceneIsDrawnAndTheCarDrives) {
    setenv("DISPLAY", server_->display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    Input::Reset();
    QualitySettings::Reset();
    std::string shot = dir_.str() + "/drive.png";
    {
        // The window is declared after the engine it uses, so it is destroyed first when this
        // block ends.
        Engine engine;
        engine.inputHook = [] { Input::BeginFrame(); };
        engine.RegisterScene(kDemoTrackScene, BuildDemoTrack);
        engine.LoadScene(kDemoTrackScene);
        WindowOptions options;
        options.frames = 240;  // a scripted run: no audio device, no vsync wait
        GameWindow window(engine, options);
        ASSERT_TRUE(window.Open());
        EXPECT_EQ(window.width(), 1280);
        EXPECT_EQ(window.height(), 720);
        // 240 steps of 1/60 s make 4 s of driving; only the last frame gets a path and is saved.
        for (int i = 0; i < 240; ++i) ASSERT_TRUE(window.Frame(1.0 / 60, nullptr, i == 239 ? shot : ""));
        EXPECT_FALSE(window.screenshotFailed());
        GameObject* car = GameObject::FindWithTag("Player");
        ASSERT_NE(car, nullptr);
        EXPECT_GT(car->transform().position().z, 5.0f);  // it drove off down the road
    }
    ExpectGoodShot(shot);
    RgbaImage img;
    ASSERT_TRUE(ReadPng(shot, img));
    EXPECT_GT(DistinctColours(img), 48);  // textured and shaded, not a few flat fills
    // Sky above, ground below: the world was drawn, not just the clear colour.
    auto bandMean = [&](int y0, int y1) {
        double r = 0, g = 0, b = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
                r += p[0], g += p[1], b += p[2];
            }
        double n = double(y1 - y0) * img.width;
        return Vec3(r / n, g / n, b / n);
    };
    // Row 0 is the top of the picture, x is mean red and z mean blue. A top band with red 120 and
    // blue 170 passes, as 170 > 160; an even grey passes at the bottom.
    Vec3 top = bandMean(0, 60), bottom = bandMean(660, 720);
    EXPECT_GT(top.z, top.x + 40) << "a blue sky at the top";
    EXPECT_LT(bottom.z, bottom.x + 25) << "grey road at the bottom, not the sky's lower half";
}

}  // namespace
