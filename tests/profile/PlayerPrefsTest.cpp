/*
 * Exercises a typed key-value store held in memory and backed by an SQLite file. Setters change
 * memory; the end of a frame hands the changes to a writer thread, which puts them in the file as
 * one transaction, while Save waits and tells whether they arrived. The tests look at the result
 * by reopening the store, through a second SQLite connection, from the raw bytes or from a child
 * process. The store and the writer's observer belong to the whole process, so tests close the one
 * and detach the other.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <set>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/PrefsFile.h"
#include "platform/PrefsFileWriter.h"
#include "support/TempDir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before the
// caller opens it again.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs statements on the file through a connection of its own, as another process would.
void RawExec(const fs::path& p, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied and the connection closed before the check below, because a failed
    // ASSERT leaves the function at once and would skip both releases.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Lists the files that Open renamed because it judged them damaged, known by the marker in their
// names. A write-ahead log moved along with its store is left out, so one damaged store counts
// once.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos &&
            e.path().filename().string().find("-wal") == std::string::npos)
            out.push_back(e.path());
    return out;
}

// Gives a test its own folder, store path and captured log. The folder must stay declared before
// the path, since members are initialised in that order and the path is built from it.
struct PlayerPrefsTest : ::testing::Test {
    testing_support::TempDir dir;
    fs::path file = dir.path() / "prefs.db";
    LogCapture log;

    PlayerPrefsTest() { Log::SetConsoleEnabled(false); }
    ~PlayerPrefsTest() override {
        // Runs before the members are destroyed, so the store lets go of its file while the folder
        // still exists.
        PlayerPrefs::Close();
        Log::SetConsoleEnabled(true);
    }
    // Close writes out what is still pending, so values set without a frame end or Save are
    // expected back. Reads after this come from the file and not from what memory held before.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    }
};

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopenExactly) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"neg", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"TotalCash", 125}};
    // Values that a detour through decimal text or a plain comparison could lose: negative zero,
    // infinity, the smallest denormal and a NaN whose extra bits must survive.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negzero", -0.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"denorm", std::numeric_limits<float>::denorm_min()},
        {"nan", std::bit_cast<float>(0x7fc01234u)},  // a NaN with a payload
        {"big", std::numeric_limits<float>::max()}};
    // Keys and texts have to be treated as data, whatever quotes or SQL they contain. The text
    // with a zero byte is given its length, 3, because building it from the literal alone would
    // stop after "a".
    const std::vector<std::pair<std::string, std::string>> texts = {{"empty", ""},
                                                                    {"unicode", "Ünïcødé 名前 🚗"},
                                                                    {"quotes", "it's \"quoted\" ''"},
                                                                    {"sql", "x'); DROP TABLE prefs; --"},
                                                                    {"nul", std::string("a\0b", 3)},
                                                                    {"key with 'quote\" and ünï", "value"}};
    for (auto& [k, v] : ints) PlayerPrefs::SetInt(k, v);
    for (auto& [k, v] : floats) PlayerPrefs::SetFloat(k, v);
    for (auto& [k, v] : texts) PlayerPrefs::SetString(k, v);

    Reopen();
    // The defaults 99, 9.0 and "default" occur nowhere in the lists, so a lost key cannot pass for
    // a stored one.
    for (auto& [k, v] : ints) EXPECT_EQ(PlayerPrefs::GetInt(k, 99), v) << k;
    // Compared as bits because a NaN is not equal to itself, and because -0.0 and 0.0 would count
    // as equal.
    for (auto& [k, v] : floats)
        EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat(k, 9.0f)), std::bit_cast<uint32_t>(v)) << k;
    for (auto& [k, v] : texts) EXPECT_EQ(PlayerPrefs::GetString(k, "default"), v) << k;
    EXPECT_FALSE(log.Contains(LogLevel::Error, "PlayerPrefs"));
}

// The rows another connection sees in the file right now.
std::map<std::string, std::string> FileRows(const fs::path& p) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // No file yet (a new store is made by the writer's thread) reads as no rows; the handle SQLite gave
    // back still has to be closed.
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    // Preparing fails while the table does not exist, which also gives no rows. Values are read as
    // text whatever their stored type, so the integer 40 comes back as "40".
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    // The statement has to be finalized before the connection is closed, or SQLite refuses to
    // close it.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Records the transactions the writer puts in the file.
struct Transactions {
    // The observer adds entries on the writer's thread while the test reads them, so both sides
    // take this lock.
    std::mutex mutex;
    std::vector<std::set<std::string>> done;
    Transactions() {
        PrefsFileWriter::SetObserver([this](const char* phase, uint64_t, const PrefsFile::Change& c) {
            // Keeps finished transactions that touched a key; other phases and changes without
            // keys would blur the count.
            if (std::string(phase) != "done" || c.keys.empty()) return;
            std::lock_guard lock(mutex);
            std::set<std::string> keys;
            for (auto& [k, v] : c.keys) keys.insert(k);
            done.push_back(keys);
        });
    }
    // The observer holds a pointer to this object and has to be removed before the object goes.
    ~Transactions() { PrefsFileWriter::SetObserver(nullptr); }
    std::vector<std::set<std::string>> Done() {
        std::lock_guard lock(mutex);
        return done;
    }
};

TEST_F(PlayerPrefsTest, AFramesWritesReachTheFileTogetherAtItsEndAsOneTransaction) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    Transactions tx;
    PlayerPrefs::SetInt("TotalCash", 40);
    PlayerPrefs::SetString("name", "Ana");
    // Set and deleted within one frame: the key still belongs to the transaction, because a
    // deletion has to reach the file, but no row for it may remain.
    PlayerPrefs::DeleteKey("name");
    PlayerPrefs::SetInt("TotalDiamond", 2);
    EXPECT_TRUE(FileRows(file).empty()) << "nothing is written in the middle of a frame";

    PlayerPrefs::EndFrame();
    // The frame end only hands the changes over; waiting in Save makes it certain that the file
    // can be examined now.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FileRows(file),
              (std::map<std::string, std::string>{{"TotalCash", "40"}, {"TotalDiamond", "2"}}));
    EXPECT_EQ(tx.Done(), (std::vector<std::set<std::string>>{{"TotalCash", "TotalDiamond", "name"}}));
    EXPECT_FALSE(ReadBytes(file.string() + "-wal").empty()) << "the store runs in WAL mode";
}

TEST_F(PlayerPrefsTest, TheEnginesFrameEndHandsTheWritesOverWithoutBeingAsked) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    Engine engine(EngineConfig{});
    PlayerPrefs::SetInt("TotalCash", 41);
    engine.Step(1.0 / 60);
    // Save is left out because it would push the values through itself. The writer works in its
    // own time, so the file is polled for up to 400 x 5 ms, about two seconds.
    for (int i = 0; i < 400 && FileRows(file).empty(); ++i) usleep(5000);
    EXPECT_EQ(FileRows(file), (std::map<std::string, std::string>{{"TotalCash", "41"}}));
}

TEST_F(PlayerPrefsTest, ALogicalChangeThatSpansFramesIsOneTransaction) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    Transactions tx;
    {
        // While this object lives, neither a frame end nor Sync lets the writes go. They leave
        // with the first frame end after its scope closes, so two values set in different frames
        // cannot be split by a crash.
        PlayerPrefs::Change change;
        PlayerPrefs::SetInt("TotalCash", 100);
        PlayerPrefs::EndFrame();
        PlayerPrefs::SetInt("StuntsLevelStars3", 3);
        PlayerPrefs::Sync();
    }
    EXPECT_TRUE(FileRows(file).empty());
    PlayerPrefs::EndFrame();
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(tx.Done(), (std::vector<std::set<std::string>>{{"StuntsLevelStars3", "TotalCash"}}));
}

// A level's result or a purchase must survive a power cut once written, so it goes to the disk with a
// sync of its own; the coin of an ordinary frame does not wait for one.
TEST_F(PlayerPrefsTest, ALogicalChangeIsSyncedToTheDiskAndAnOrdinaryFrameIsNot) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    std::mutex mutex;
    std::vector<std::pair<std::string, std::set<std::string>>> seen;
    PrefsFileWriter::SetObserver([&](const char* phase, uint64_t, const PrefsFile::Change& c) {
        // Leaves the phases "done", when the transaction is in the file, and "synced", when it has
        // been forced to the disk.
        if (std::string(phase) == "begin" || c.keys.empty()) return;
        std::set<std::string> keys;
        for (auto& [k, v] : c.keys) keys.insert(k);
        std::lock_guard lock(mutex);
        seen.emplace_back(phase, keys);
    });
    PlayerPrefs::SetInt("TotalCash", 5);
    PlayerPrefs::EndFrame();
    ASSERT_TRUE(PlayerPrefs::Save());
    {
        PlayerPrefs::Change change;
        PlayerPrefs::SetInt("TotalDiamond", 2);
        PlayerPrefs::EndFrame();
        PlayerPrefs::SetInt("StuntsLevelStars1", 3);
    }
    PlayerPrefs::EndFrame();
    ASSERT_TRUE(PlayerPrefs::Save());
    // The observer refers to locals of this test, so it is detached before they end and before the
    // list is read without the lock.
    PrefsFileWriter::SetObserver(nullptr);
    const std::set<std::string> result{"StuntsLevelStars1", "TotalDiamond"};
    using Seen = std::vector<std::pair<std::string, std::set<std::string>>>;
    // The ordinary frame shows "done" alone, while the grouped change shows "done" and then
    // "synced" with the same two keys.
    EXPECT_EQ(seen, (Seen{{"done", {"TotalCash"}}, {"done", result}, {"synced", result}}));
}

// A crash loses at most the frame it happened in: what was handed over is in the file.
TEST_F(PlayerPrefsTest, AProcessThatDiesWithoutClosingLosesOnlyItsLastFrame) {
    // The store is not open in the parent at this point: a fork copies just the calling thread, so
    // a writer thread started earlier would be missing in the child.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The exit codes tell the parent which step failed: 2 for opening, 3 for saving.
        if (!PlayerPrefs::Open(file.string())) _exit(2);
        PlayerPrefs::SetInt("TotalCash", 310);
        PlayerPrefs::SetString("StuntsLevel4", "00:45");
        PlayerPrefs::EndFrame();
        PlayerPrefs::SetInt("TotalCash", 320);
        if (!PlayerPrefs::Save()) _exit(3);
        PlayerPrefs::SetInt("TotalCash", 330);  // the frame the crash cuts short
        _exit(0);                               // no Close, no destructors: as a crash would leave it
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // SQLite removes the log when the last connection closes properly, so finding it here shows
    // that the child really ended without closing.
    ASSERT_TRUE(fs::exists(file.string() + "-wal")) << "the values should still be in the write-ahead log";

    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    // 310 came with a frame end and 320 with Save alone; 330 was not handed over, so it is the one
    // lost.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 320);
    EXPECT_EQ(PlayerPrefs::GetString("StuntsLevel4"), "00:45");
    EXPECT_TRUE(MovedAside(dir.path()).empty());
}

TEST_F(PlayerPrefsTest, GettersOfAnotherKindReturnTheDefaultAndKindFollowsTheLastWrite) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "7");
    // The same checks run first against memory and then against what was read from the file, so
    // the kind of a value has to be stored along with it. Nothing is converted: the text "7" does
    // not answer as an integer.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "in memory" : "after reopen");
        EXPECT_TRUE(PlayerPrefs::HasKey("i"));
        EXPECT_EQ(PlayerPrefs::GetFloat("i", -2.0f), -2.0f);
        EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("f", -3), -3);
        EXPECT_EQ(PlayerPrefs::GetInt("s", -4), -4);
        EXPECT_EQ(PlayerPrefs::GetInt("absent", -5), -5);
        EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
        Reopen();
    }
    // Writing another kind under an existing key replaces value and kind together, so the integer
    // getter falls back to its default from here on.
    PlayerPrefs::SetString("i", "now text");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, DeletesPersist) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // The key was set and deleted without a save in between, and it must still be gone when the
    // file is read again.
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::SetInt("c", 3);  // the store still takes writes after a wipe
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, WithoutAFileTheStoreWorksInMemory) {
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("TotalCash", 12);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 12);
    // The result is not checked, since there is no file to write to; what matters is that the
    // value is still there afterwards.
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 12);
}

// Each case damages a store that held a value; the bad file must be kept byte for byte and a fresh
// profile must start in its place.
struct BadFileCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

TEST_F(PlayerPrefsTest, BadStoreFilesAreMovedAsideAndAFreshProfileStarts) {
    // The cases go from no SQLite file at all, through cut-off and overwritten ones, to a healthy
    // database whose table has the wrong columns. Sixty bytes is less than SQLite's 100-byte file
    // header, so that case fails earlier than the file cut in half.
    const std::vector<BadFileCase> cases = {
        {"not a database", [](const fs::path& p) { WriteBytes(p, "this is not a store, just some text\n"); }},
        {"random binary", [](const fs::path& p) { WriteBytes(p, std::string(8192, '\x5a')); }},
        {"truncated",
         [](const fs::path& p) {
             std::string bytes = ReadBytes(p);
             WriteBytes(p, bytes.substr(0, bytes.size() / 2));
         }},
        {"truncated header", [](const fs::path& p) { WriteBytes(p, ReadBytes(p).substr(0, 60)); }},
        {"damaged page",
         [](const fs::path& p) {
             std::string bytes = ReadBytes(p);
             for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 512 && i < bytes.size(); ++i)
                 bytes[i] = '\xff';
             WriteBytes(p, bytes);
         }},
        {"wrong columns",
         [](const fs::path& p) {
             fs::remove(p);
             RawExec(p,
                     "CREATE TABLE prefs (name TEXT, v INTEGER); INSERT INTO prefs VALUES ('TotalCash', 1)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the count of files moved aside starts at zero.
        testing_support::TempDir caseDir;
        fs::path p = caseDir.path() / "prefs.db";
        ASSERT_TRUE(PlayerPrefs::Open(p.string()));
        PlayerPrefs::SetInt("TotalCash", 500);
        // Enough rows to spread over several pages, so that damage in the middle of the file hits
        // stored content.
        for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("StuntsLevel" + std::to_string(i), "01:23");
        // Closing first folds the write-ahead log into the main file; otherwise good values could
        // still come from the log after the main file was damaged.
        PlayerPrefs::Close();
        c.damage(p);
        const std::string damaged = ReadBytes(p);

        // Cleared so that the message found below must come from this open and not from an earlier
        // case.
        log.Clear();
        ASSERT_TRUE(PlayerPrefs::Open(p.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));
        EXPECT_FALSE(PlayerPrefs::HasKey("TotalCash"));
        EXPECT_FALSE(PlayerPrefs::HasKey("StuntsLevel0"));
        auto aside = MovedAside(caseDir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), damaged);

        // The fresh store is a working one, and the kept file stays as it was.
        PlayerPrefs::SetInt("TotalCash", 30);
        // Going through the file again shows that the replacement store keeps values, and that
        // using it does not touch the file set aside.
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(p.string()));
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 30);
        EXPECT_EQ(ReadBytes(aside[0]), damaged);
        // The folder of this case is deleted at the end of the round, so the store must not stay
        // open in it.
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, ASecondBadFileDoesNotReplaceTheFirstMovedAside) {
    for (int i = 0; i < 2; ++i) {
        // Different contents make it possible to tell the two kept files apart. The opens follow
        // each other within moments, so the names given to them must differ even then.
        WriteBytes(file, "garbage number " + std::to_string(i));
        ASSERT_TRUE(PlayerPrefs::Open(file.string()));
        PlayerPrefs::Close();
    }
    auto aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    // A directory is listed in no fixed order, so the contents are compared as a set.
    std::set<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"garbage number 0", "garbage number 1"}));
}

TEST_F(PlayerPrefsTest, AnEmptyFileIsANewStoreNotADamagedOne) {
    // SQLite itself takes a file of zero bytes as an empty database, so there is nothing here to
    // rescue or report.
    WriteBytes(file, "");
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "PlayerPrefs"));
    PlayerPrefs::SetInt("TotalDiamond", 3);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamond"), 3);
}

TEST_F(PlayerPrefsTest, AStoreLockedByAnotherProcessIsLeftAloneAndTheRunGoesOnInMemory) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("TotalCash", 77);
    PlayerPrefs::Close();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In WAL mode an exclusive transaction alone still lets others read. The exclusive locking
    // mode shuts readers out too, so Open cannot even load the values.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::Open(file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in-memory profile"));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    // Belongs to the in-memory run and must not reach the file later: the reopen below still finds
    // 77.
    PlayerPrefs::SetInt("TotalCash", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 5);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 77);
}

TEST_F(PlayerPrefsTest, APathThatIsADirectoryIsNotMovedAside) {
    fs::create_directory(file);
    // Opening fails, but a directory is no damaged store, so it must not be renamed; the run goes
    // on in memory.
    EXPECT_FALSE(PlayerPrefs::Open(file.string()));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

// Caps the size of any file this process writes, the way a full disk would refuse to grow it.
struct FileSizeCap {
    rlimit old{};
    void (*oldHandler)(int);
    explicit FileSizeCap(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error that the store can handle.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit cap = old;
        // Only the soft limit is lowered. An ordinary process may raise it again up to the hard
        // limit, which the destructor relies on.
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        // The limit goes back before the handler, so no write can meet the cap once the signal is
        // deadly again.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

TEST_F(PlayerPrefsTest, AFailedWriteIsLoggedServesThisRunAndIsRetriedLater) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("TotalCash", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string big(256 * 1024, 'x');
    {
        // The text takes 256 KiB and a file may hold 64, so this transaction cannot fit, while the
        // small store written before stays readable.
        FileSizeCap cap(64 * 1024);
        PlayerPrefs::SetString("name", big);
        PlayerPrefs::SetInt("TotalCash", 20);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save"));
        EXPECT_EQ(PlayerPrefs::GetString("name"), big);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 20);
        // The integer alone would have fitted, but it shares a transaction with the text, so the
        // file keeps the old 10 while memory already answers 20.
        EXPECT_EQ(FileRows(file).at("TotalCash"), "10") << "the transaction is all or nothing";
    }
    // Nothing was set again since the failure: the store still holds the unsaved changes and
    // writes them now that there is room.
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("name"), big);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 20);
}

TEST_F(PlayerPrefsTest, AFailedWipeIsRetriedBeforeTheWritesThatFollowIt) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    Reopen();  // the log starts empty, so a cap of one byte stops every write
    {
        FileSizeCap cap(1);
        PlayerPrefs::DeleteAll();
        // Set after the wipe, so order matters in the retry: if the wipe were repeated last, it
        // would delete this key as well.
        PlayerPrefs::SetInt("c", 3);
        EXPECT_FALSE(PlayerPrefs::Save());
        // Memory follows the wipe at once, even though the file still has the old rows.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    }
    PlayerPrefs::SetInt("d", 4);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
}

// Another program holding the file: frames go on, the writes wait in memory and are retried off the
// frame, the lock is reported once, and nothing is lost when it lets go.
TEST_F(PlayerPrefsTest, ALockHeldByAnotherProgramIsRetriedOffTheFrameAndReportedOnce) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("TotalCash", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In WAL mode this blocks other writers but not readers, so the store stays open and just its
    // writes have to wait.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Ninety frames with 16 ms between them hold the lock for at least 1.4 s, time for many failed
    // tries. The last value set is 100 + 89 = 189.
    for (int frame = 0; frame < 90; ++frame) {
        PlayerPrefs::SetInt("TotalCash", 100 + frame);
        PlayerPrefs::EndFrame();
        usleep(16000);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 189);
    EXPECT_EQ(log.Count("holds the store"), 1);
    // A busy file counts as waiting and not as a failed save, so the error of the full-disk case
    // must not appear.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "could not save"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone, the newest value is written and the log says that the store accepts
    // writes again.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FileRows(file).at("TotalCash"), "189");
    EXPECT_TRUE(log.Contains("takes writes again"));
}

// A row that cannot be read costs only its own value; tables of other programs are left alone.
TEST_F(PlayerPrefsTest, OneBadRowFallsBackToItsDefaultAndTheRestIsKept) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("TotalCash", 500);
    PlayerPrefs::SetString("StuntsLevel2", "01:23");
    for (const char* k : {"big", "text", "real", "kind", "blobkey"}) PlayerPrefs::SetInt(k, 7);
    PlayerPrefs::Close();
    // Five rows are spoiled, one way each; 4294967296 is 2 to the power of 32, one more than 32
    // bits can hold. The two good rows and the additional table must not suffer for it.
    RawExec(file,
            "UPDATE prefs SET value = 4294967296 WHERE key = 'big';"  // beyond 32 bits
            "UPDATE prefs SET value = 'lots' WHERE key = 'text';"     // text in an int
            "UPDATE prefs SET value = 1.5 WHERE key = 'real';"        // a real in an int
            "UPDATE prefs SET kind = 9 WHERE key = 'kind';"           // an unknown kind
            "UPDATE prefs SET key = x'00ff' WHERE key = 'blobkey';"   // a key that is not text
            "CREATE TABLE later_version (x INTEGER); INSERT INTO later_version VALUES (1);");

    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 500);
    EXPECT_EQ(PlayerPrefs::GetString("StuntsLevel2"), "01:23");
    for (const char* k : {"big", "text", "real", "kind", "blobkey"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
        EXPECT_EQ(PlayerPrefs::GetInt(k, -1), -1) << k;
    }
    // One report for each bad row, so a maintainer can see from the log how many values were
    // dropped.
    EXPECT_EQ(log.Count("is not a value of its kind"), 5);
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    PlayerPrefs::SetInt("big", 8);  // and the store still takes writes
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("big"), 8);
}

TEST_F(PlayerPrefsTest, FloatsAreStoredAsRealsAReaderCanSeeAndOldBitPatternsStillRead) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetFloat("MusicVolume", 0.7f);
    PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM prefs WHERE key = 'MusicVolume'", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "real");
    // Widening 0.7f directly to a double would show as 0.699999988079071. Seeing "0.7" means the
    // short decimal form was stored, which must still narrow back to the same float.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "0.7");
    sqlite3_finalize(st);
    sqlite3_close(db);
    // A store written before keeps floats as their bit pattern in an integer.
    RawExec(file, "INSERT INTO prefs VALUES ('SFXVolume', 1, " +
                      std::to_string(std::bit_cast<uint32_t>(0.25f)) + ")");

    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.7f);
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);
    // This row holds the integer 1048576000, the bits of 0.25f. The type of the stored value
    // decides how it is read: an integer as a bit pattern, a real as the number itself.
    EXPECT_EQ(PlayerPrefs::GetFloat("SFXVolume"), 0.25f);
}

// A table and its key index that disagree pass SQLite's quick check, and every write then fails as
// malformed. The full check catches it and the values are carried into a new file.
TEST_F(PlayerPrefsTest, AStoreWhoseIndexDisagreesWithItsTableIsRebuiltFromItsValues) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("TotalCash", 500);
    PlayerPrefs::SetInt("TotalDiamond", 9);
    PlayerPrefs::Close();
    // Leaving WAL mode folds the log into the main file, so the bytes edited below are the ones
    // SQLite will read.
    RawExec(file, "PRAGMA journal_mode = DELETE");
    // Rename the key in the table's page only; the index page keeps the old name.
    std::string bytes = ReadBytes(file);
    const size_t page = 4096;
    // The search starts after the first page, which holds the schema. The check below makes sure
    // that the hit lies from 4096 up to 8191, in the table's page and not in the index.
    size_t at = bytes.find("TotalDiamond", page);
    ASSERT_NE(at, std::string::npos);
    ASSERT_LT(at, 2 * page) << "expected the table's rows on page 2";
    // The name has 12 letters, so offset 11 is its last one. Changing a letter without changing
    // the length leaves the record layout valid, so only the comparison with the index can reveal
    // the damage.
    bytes[at + 11] = 'X';
    WriteBytes(file, bytes);
    const std::string damaged = ReadBytes(file);

    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rebuilt it from the"));
    // The other key is not checked for its old 9, because the table now has that value under the
    // altered name.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 500);
    PlayerPrefs::SetInt("TotalCash", 650);
    // Writes to both keys go through the rebuilt index, which is where the damaged store would
    // have failed.
    PlayerPrefs::SetInt("TotalDiamond", 10);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(log.Contains("malformed"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 650);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamond"), 10);
    auto aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // The rebuild works on a new file; the old one is kept with exactly the bytes it had.
    EXPECT_EQ(ReadBytes(aside[0]), damaged);
}

// A file the game may not read is not damaged: it is reported and left where it is, so the progress in
// it comes back once the permission is mended.
TEST_F(PlayerPrefsTest, AStoreWeMayNotReadIsLeftInPlaceNotMovedAside) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("TotalCash", 900);
    PlayerPrefs::Close();
    // The folder is opened to everyone so that the child could rename the file. That it stays in
    // place is then the store's decision and not a lack of rights.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(file, fs::perms::none);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Root reads anything: try as an ordinary user, who may write the folder but not read the file.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(4);
        LogCapture childLog;
        bool opened = PlayerPrefs::Open(file.string());
        // Setting a value and closing must not write over the unreadable file: the parent expects
        // 900 afterwards.
        PlayerPrefs::SetInt("TotalCash", 1);
        PlayerPrefs::Close();
        bool reported = childLog.Contains(LogLevel::Error, "left untouched");
        // Code 2 means the open wrongly succeeded, 3 that the report is missing and 4 that the
        // change of user failed.
        _exit(opened ? 2 : !reported ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    ASSERT_TRUE(fs::exists(file));
    // Mends the permission, after which the untouched file must open with its old value.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 900);
}

}  // namespace

// A new store is made on the writer's thread: one it cannot make yet (a full disk) keeps the run's
// values, says so, and is made with them once it can.
TEST_F(PlayerPrefsTest, ANewStoreThatCannotBeMadeYetIsMadeLaterWithTheValues) {
    {
        FileSizeCap cap(0);
        // Succeeds although no file can take a single byte, because making a new store is left to
        // the writer's thread; the failure shows in Save.
        ASSERT_TRUE(PlayerPrefs::Open(file.string()));
        PlayerPrefs::SetInt("TotalCash", 10);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save"));
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 10);
    }
    // Retries with the cap gone: the store is made and the value set earlier goes into it without
    // being set again.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(MovedAside(dir.path()).empty()) << "a store not made yet is not a damaged one";
    // The failed tries must leave no temporary files behind in the folder.
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 10);
}

// The write-ahead log of a store that was deleted belongs to no file: a new store must not take it in.
TEST_F(PlayerPrefsTest, ALogLeftByADeletedStoreIsNotPlayedIntoANewOne) {
    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    PlayerPrefs::SetInt("TotalCash", 500);
    PlayerPrefs::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Held open with checkpoints off, so the change stays in the log.
    ASSERT_EQ(
        sqlite3_exec(other,
                     "PRAGMA wal_autocheckpoint = 0; UPDATE prefs SET value = 900 WHERE key = 'TotalCash'",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // SQLite finds the log by the store's name alone, so a leftover under this name would be
    // picked up by a new store at the same path.
    const fs::path wal = file.string() + "-wal", kept = dir.path() / "kept-wal";
    ASSERT_TRUE(fs::exists(wal));
    // Copied while the other connection is open, since closing it could fold the log into the
    // store and remove it.
    fs::copy_file(wal, kept);
    // Stops the close from carrying the logged change into the main file.
    sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(other);
    fs::remove(file);
    fs::remove(wal);
    fs::remove(file.string() + "-shm");
    // Puts back the log alone: the folder now looks as if just the main file had been deleted,
    // with 900 still waiting in the log.
    fs::copy_file(kept, wal);

    ASSERT_TRUE(PlayerPrefs::Open(file.string()));
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCash"));
    PlayerPrefs::SetInt("Level", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Checked once more after the new store has written and closed, so the old value must not
    // surface through its own log either.
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCash"));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
}
