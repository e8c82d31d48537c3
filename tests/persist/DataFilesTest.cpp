/*
 * Checks how saves, settings, logs and the data folder hold up against racing writers, folders or
 * pipes in place of files, a second running copy and leftovers of a kill. Some tests call the
 * persistence functions directly in a temporary folder. The others prepare such a folder, start
 * the real game on it as a child process, and judge it by its exit code, its captured output and
 * the files it leaves. That child runs under a time limit, so a hang ends as a failed check and
 * does not stall the test run.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/persist/AppendFile.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/FolderLock.h"
#include "scenes/GarageScreensParts.h"
#include "shell/MenuLinks.h"
#include "support/TempDir.h"

using namespace platform;
using namespace platform::persist;
namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, so a caller sees it as missing text and not
// as an error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the game with a time limit (an alarm survives the exec), its output into a file.
struct GameExit {
    // Stays -1 when a signal ended the game, while signal stays 0 after a normal exit, so a test
    // can tell the two apart.
    int code = -1;
    int signal = 0;
    std::string out;
};
// Forks, points the child's output at outFile and replaces the child with the game, then waits for
// it and reads that file back. If the time runs out, SIGALRM ends the game and shows up in signal.
GameExit RunGameLimited(const std::vector<std::string>& args, unsigned seconds, const fs::path& outFile) {
    pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        int fd = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Standard output and standard error share one file, so a test finds a message whichever
        // of them it went to.
        dup2(fd, 1);
        dup2(fd, 2);
        std::string bin = std::string(GAME_BINARY_DIR) + "/app/game";
        std::vector<char*> argv{bin.data()};
        // execv wants writable char pointers, so the arguments are copied. The copy must not
        // change after this, as argv points into its strings.
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and buffered output
        // inherited from the test process, which would otherwise run or print twice.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    GameExit r;
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.out = ReadBytes(outFile);
    return r;
}

// Two threads write the same path 60 times each and read it back after every write. A read may
// find either thread's bytes, but they must be complete.
TEST(SaveFiles, WritersRacingOnOnePathEachLeaveAWholeFile) {
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "Car_Save.txt").string();
    // Different letters and lengths, so a cut-off file or a mix of both writers equals neither
    // string.
    const std::string a(40000, 'a'), b(30000, 'b');
    std::atomic<int> failures{0};
    auto writer = [&](const std::string& bytes) {
        for (int i = 0; i < 60; ++i) {
            std::string error;
            if (!WriteFileAtomic(path, bytes, error)) ++failures;
            std::string now;
            if (ReadWholeFile(path, now, error) && now != a && now != b) ++failures;
        }
    };
    std::thread t1(writer, a), t2(writer, b);
    t1.join();
    t2.join();
    EXPECT_EQ(failures.load(), 0);
    std::string last = ReadBytes(path);
    EXPECT_TRUE(last == a || last == b);
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "Car_Save.txt") << "a temporary file was left behind";
}

TEST(SaveFiles, ReadersRefuseFoldersAndPipesWithoutBlocking) {
    testing_support::TempDir dir;
    fs::create_directory(dir.path() / "folder");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // reader that simply opened it would hang this test.
    ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
    for (const char* name : {"folder", "pipe"}) {
        std::string bytes, error;
        // Starts at the opposite of the expected value, so the check passes only if the reader
        // sets it. Something unreadable is there, which is not the same as missing.
        bool missing = true;
        EXPECT_FALSE(ReadWholeFile((dir.path() / name).string(), bytes, error, &missing)) << name;
        EXPECT_FALSE(missing);
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    std::string bytes, error;
    bool missing = false;
    EXPECT_FALSE(ReadWholeFile((dir.path() / "absent").string(), bytes, error, &missing));
    EXPECT_TRUE(missing);
}

// Content and settings files read by the menu and the garage: a folder in their place is reported by
// name, not thrown out of the reader.
TEST(SaveFiles, ShopSettingsAndMenuLinksReportAFolderInPlaceOfTheirFile) {
    testing_support::TempDir dir;
    fs::create_directory(dir.path() / "menu_links.json");
    fs::create_directory(dir.path() / "shop.json");
    LogCapture log;
    MenuLinks base = MenuLinks::Defaults();
    MenuLinks links = MenuLinks::LoadFile((dir.path() / "menu_links.json").string(), base);
    EXPECT_EQ(links.storePage, base.storePage);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "menu_links.json"));
    // The returned settings are ignored: what counts is that the call comes back without throwing
    // and logs the name.
    scenes::garage_screens::ShopSettings::Load((dir.path() / "shop.json").string());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "shop.json"));
}

// Folders and pipes in place of every file the game reads from its data folder: the game still starts,
// plays and exits, naming what it could not read.
TEST(SaveFiles, TheGameRunsWithFoldersAndPipesInPlaceOfItsDataFiles) {
    testing_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    for (const char* name : {"menu_links.json", "ad_networks.json", "remote_config.cache.json"})
        fs::create_directory(data / name);
    // Pipes stand in for files that are read and for one that is a log, so neither opening to read
    // nor opening to append may block.
    for (const char* name : {"services.json", "remote_config.json", "analytics.jsonl"})
        ASSERT_EQ(mkfifo((data / name).c_str(), 0644), 0);
    // The game is asked to run 6 seconds and has 60, which leaves room for a slow machine. The
    // output file lies beside the data folder, not in it.
    GameExit r = RunGameLimited({"--headless", "--seconds", "6", "--data-dir", data.string()}, 60,
                                dir.path() / "out.txt");
    EXPECT_EQ(r.signal, 0) << "the game hung or crashed:\n" << r.out;
    EXPECT_EQ(r.code, 0) << r.out;
    for (const char* name : {"menu_links.json", "services.json"})
        EXPECT_NE(r.out.find(name), std::string::npos) << name;
}

TEST(DataFolder, ASecondCopyOfTheGameSaysTheFolderIsInUseAndLeavesIt) {
    testing_support::TempDir dir;
    FolderLock first;
    std::string error;
    bool inUse = false;
    // The test process itself plays the first copy and holds the lock while the game starts as a
    // separate process.
    ASSERT_TRUE(first.Acquire(dir.str(), error, inUse)) << error;
    GameExit r =
        RunGameLimited({"--headless", "--seconds", "1", "--data-dir", dir.str()}, 60, dir.path() / "out.txt");
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find("is in use by another copy of the game"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir.path() / "profile.db")) << "the second copy must not touch the profile";

    // The same command must now succeed, which shows that the lock alone caused the refusal.
    first.Release();
    r = RunGameLimited({"--headless", "--seconds", "1", "--data-dir", dir.str()}, 60, dir.path() / "out.txt");
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST(DataFolder, TemporarySaveFilesLeftByAKillAreRemovedAtTheNextStart) {
    testing_support::TempDir dir;
    // What a kill between writing a temporary file and renaming it leaves, beside files that only
    // look alike and must stay.
    const fs::path car = dir.path() / "Cars" / "car_2";
    fs::create_directories(car);
    // Both names end in .tmp- and two numbers, one in the top folder and one two levels down, so
    // the clean-up has to look into subfolders.
    const std::vector<fs::path> stale{car / "car_2_Save.txt.tmp-4242-7", dir.path() / "Shop.json.tmp-1-1"};
    // The finished save, a word where the numbers belong, and one number instead of two: a looser
    // match on .tmp- would delete the last two.
    const std::vector<fs::path> kept{car / "car_2_Save.txt", car / "notes.tmp-draft", car / "x.tmp-12"};
    for (const fs::path& p : stale) std::ofstream(p) << "{\"half\": ";
    for (const fs::path& p : kept) std::ofstream(p) << "keep";

    GameExit r =
        RunGameLimited({"--headless", "--seconds", "1", "--data-dir", dir.str()}, 60, dir.path() / "out.txt");
    EXPECT_EQ(r.code, 0) << r.out;
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    // The count must be exactly the two stale files.
    EXPECT_NE(r.out.find("removed 2 unfinished temporary save files"), std::string::npos) << r.out;
}

TEST(LogFiles, EventFilesAndTheGameLogKeepOnlyTheirLastFewMegabytes) {
    testing_support::TempDir dir;
    const std::string events = (dir.path() / "analytics.jsonl").string();
    const std::string line(100, 'e');
    // Each line is 101 bytes with its newline, so 19 lines (1919 bytes) fit under the limit of
    // 2000 and a 20th would make 2020. A hundred lines therefore rotate the file several times.
    for (int i = 0; i < 100; ++i) {
        std::string error;
        ASSERT_TRUE(AppendToFile(events, line + "\n", error, 2000)) << error;
    }
    EXPECT_LE(fs::file_size(events), 2000u);
    EXPECT_LE(fs::file_size(events + ".1"), 2000u);
    EXPECT_EQ(ReadBytes(events).substr(0, 101), line + "\n") << "rotation happens between lines";

    const std::string log = (dir.path() / "game.log").string();
    // Keeps megabytes of filler out of the test's own output; it is switched on again below.
    Log::SetConsoleEnabled(false);
    Log::SetFile(log);
    const std::string message(200, 'm');
    // Counts only the message bytes, so the log receives at least three times the rotation size
    // and must rotate more than once.
    for (size_t written = 0; written < 3 * kRotateBytes; written += message.size()) Log::Info(message);
    Log::Info("the last line");
    Log::SetFile("");
    Log::SetConsoleEnabled(true);
    // The game log may pass its limit slightly, by up to an eighth, unlike the event file above,
    // whose limit is exact.
    EXPECT_LT(fs::file_size(log), kRotateBytes + kRotateBytes / 8);
    EXPECT_LT(fs::file_size(log + ".1"), kRotateBytes + kRotateBytes / 8);
    // The newest message must be in the current file, not in the rotated one.
    EXPECT_NE(ReadBytes(log).find("the last line"), std::string::npos);
}

}  // namespace
