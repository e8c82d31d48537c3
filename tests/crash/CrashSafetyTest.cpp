// Kills the game (SIGKILL) at random moments while it plays and shops, then checks what it left: the
// profile is whole, every transaction the game reported as written is in it, the one it was writing is
// all there or not at all, every save file reads, and a purchase cut short is completed at the next
// start. CRASH_KILLS sets the number of kills (default: a short run for every CI run).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "garage/PurchaseJournal.h"
#include "garage/VehicleSaveFile.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/persist/AtomicFile.h"
#include "support/TempDir.h"

using namespace platform;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// A stored value as text with its kind, so ints, floats and strings compare exactly.
using Rows = std::map<std::string, std::string>;

std::string Cell(const Json& v) {
    if (v.contains("i")) return "i:" + std::to_string(v["i"].get<long long>());
    if (v.contains("f")) return "f:" + std::to_string(std::bit_cast<uint32_t>(v["f"].get<float>()));
    return "s:" + v["s"].get<std::string>();
}

struct Batch {
    bool wipe = false;
    std::map<std::string, std::optional<std::string>> keys;
    void ApplyTo(Rows& rows) const {
        if (wipe) rows.clear();
        for (const auto& [k, v] : keys) {
            if (v)
                rows[k] = *v;
            else
                rows.erase(k);
        }
    }
};

// The profile as another program reads it; empty optional when it does not pass SQLite's full check.
std::optional<Rows> ReadProfile(const fs::path& file, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        why = "cannot open";
        sqlite3_close(db);
        return std::nullopt;
    }
    Rows rows;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    std::string check =
        sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "?";
    sqlite3_finalize(st);
    if (check != "ok") {
        why = "integrity check: " + check;
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        int kind = sqlite3_column_int(st, 1);
        std::string cell;
        if (kind == 0) {
            cell = "i:" + std::to_string(sqlite3_column_int64(st, 2));
        } else if (kind == 1) {
            float f = sqlite3_column_type(st, 2) == SQLITE_FLOAT
                          ? static_cast<float>(sqlite3_column_double(st, 2))
                          : std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(st, 2)));
            cell = "f:" + std::to_string(std::bit_cast<uint32_t>(f));
        } else {
            const unsigned char* t = sqlite3_column_text(st, 2);
            cell = "s:" + std::string(reinterpret_cast<const char*>(t),
                                      static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        }
        rows[key] = cell;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// What the killed run printed: the transactions it reported written, and the one it had begun.
struct Trace {
    std::vector<Batch> done;
    std::optional<Batch> begun;
    std::string tail;     // a line cut short
    std::string failure;  // a rule the monkey saw broken
};

// Returns whether anything was read.
bool ReadLines(int fd, Trace& t, std::map<unsigned long long, Batch>& open) {
    char buf[65536];
    ssize_t n;
    bool any = false;
    while ((n = read(fd, buf, sizeof buf)) > 0) {
        any = true;
        t.tail.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = t.tail.find('\n')) != std::string::npos) {
            std::string line = t.tail.substr(0, nl);
            t.tail.erase(0, nl + 1);
            unsigned long long seq = 0;
            if (line.rfind("monkey: ", 0) == 0 && line.find("failed") != std::string::npos) {
                t.failure = line;
            } else if (line.rfind("save done ", 0) == 0) {
                seq = std::stoull(line.substr(10));
                t.done.push_back(open[seq]);
                open.erase(seq);
            } else if (line.rfind("save begin ", 0) == 0) {
                size_t space = line.find(' ', 11);
                seq = std::stoull(line.substr(11, space - 11));
                Json j = Json::parse(line.substr(space + 1));
                Batch b;
                b.wipe = j["wipe"].get<bool>();
                for (auto it = j["keys"].begin(); it != j["keys"].end(); ++it)
                    b.keys[it.key()] = it->is_null() ? std::nullopt : std::optional<std::string>(Cell(*it));
                open[seq] = b;
            }
        }
    }
    return any;
}

// Runs the game and kills it `ms` milliseconds of wall time after the first line it prints. Counting from
// the first line rather than from the fork keeps the kill inside the run on a loaded or instrumented
// machine, where the start alone can take longer than the whole window; a game that prints nothing is
// killed after kStartWait all the same.
constexpr std::chrono::seconds kStartWait{60};

Trace RunAndKill(const std::vector<std::string>& args, int ms) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(pipefd[1], 1);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(pipefd[0]);
        std::string bin = std::string(GAME_BINARY_DIR) + "/app/game";
        std::vector<std::string> copy = args;
        std::vector<char*> argv{bin.data()};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    Trace t;
    std::map<unsigned long long, Batch> open;
    auto until = std::chrono::steady_clock::now() + kStartWait;
    bool started = false;
    fcntl(pipefd[0], F_SETFL, O_NONBLOCK);
    for (;;) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{pipefd[0], POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
        if (ReadLines(pipefd[0], t, open) && !started) {
            started = true;
            until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            break;
        }
    }
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    fcntl(pipefd[0], F_SETFL, 0);
    ReadLines(pipefd[0], t, open);  // what it printed before the kill is still in the pipe
    close(pipefd[0]);
    if (!open.empty()) t.begun = open.rbegin()->second;
    return t;
}

std::vector<fs::path> Files(const fs::path& dir, const std::string& ending) {
    std::vector<fs::path> out;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.size() >= ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            out.push_back(e.path());
    }
    return out;
}

int KillCount() {
    const char* v = std::getenv("CRASH_KILLS");
    return v ? std::max(1, std::atoi(v)) : 14;
}

TEST(CrashSafety, KillsAtRandomMomentsLoseNothingThatWasReportedSavedAndSplitNoChange) {
    testing_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path profile = data / "profile.db";
    std::mt19937 rng(20261224);
    Rows state;
    int journalsCompleted = 0, batchesChecked = 0;
    {
        // Money to shop with, so the random presses buy things.
        Log::SetConsoleEnabled(false);
        ASSERT_TRUE(PlayerPrefs::Open(profile.string()));
        PlayerPrefs::SetInt("TotalCash", 2000000);
        PlayerPrefs::SetInt("TotalDiamond", 200000);
        PlayerPrefs::Close();
        std::string why;
        state = *ReadProfile(profile, why);
    }
    const int kills = KillCount();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        std::vector<std::string> args{"--headless", "--trace-saves", "--data-dir", data.string()};
        if (round % 3 == 2) {
            args.insert(args.end(), {"--autoplay", "stunts:" + std::to_string(rng() % 10)});
        } else {
            args.insert(args.end(), {"--monkey", std::to_string(rng()) + ":1000000"});
        }
        const int ms = 40 + static_cast<int>(rng() % 900);
        Trace t = RunAndKill(args, ms);
        EXPECT_EQ(t.failure, "");

        // The profile: whole, and holding every reported transaction, the begun one whole or absent.
        Rows expected = state;
        for (const Batch& b : t.done) b.ApplyTo(expected);
        batchesChecked += static_cast<int>(t.done.size());
        std::string why;
        std::optional<Rows> actual = ReadProfile(profile, why);
        ASSERT_TRUE(actual) << why;
        Rows withBegun = expected;
        if (t.begun) t.begun->ApplyTo(withBegun);
        ASSERT_TRUE(*actual == expected || *actual == withBegun)
            << "after " << t.done.size() << " reported transactions, killed at " << ms << " ms";
        EXPECT_TRUE(Files(data, ".db.corrupt").empty());
        for (const fs::path& save : Files(data, "_Save.txt")) {
            VehicleData r;
            std::string error;
            EXPECT_TRUE(VehicleSaveFile::Read(save.string(), r, error)) << save << ": " << error;
        }

        // Purchases cut short: completed at the next start, to the record and the values they wrote down.
        // Two purchases close together can both be cut short; they are completed oldest first (their
        // names sort by time), so the newer one's values and record are what must stand.
        std::vector<fs::path> journalFiles = Files(data, ".journal");
        std::sort(journalFiles.begin(), journalFiles.end());
        std::vector<PurchaseJournal::Entry> journals;
        for (const fs::path& j : journalFiles) {
            std::string bytes, error;
            PurchaseJournal::Entry e;
            ASSERT_TRUE(persist::ReadWholeFile(j.string(), bytes, error) &&
                        PurchaseJournal::Decode(bytes, e, error))
                << j << ": " << error;
            journals.push_back(e);
        }
        ASSERT_TRUE(PlayerPrefs::Open(profile.string()));
        journalsCompleted += PurchaseJournal::Recover(data.string());
        std::map<std::string, int> lastValues;
        std::map<fs::path, std::string> lastRecords;
        for (const PurchaseJournal::Entry& e : journals) {
            for (const auto& [key, value] : e.values) lastValues[key] = value;
            lastRecords[data / e.folder / e.car / (e.car + "_Save.txt")] = e.record;
        }
        for (const auto& [key, value] : lastValues) EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
        for (const auto& [file, record] : lastRecords) {
            VehicleData r;
            std::string error;
            ASSERT_TRUE(VehicleSaveFile::Read(file.string(), r, error)) << error;
            VehicleData bought;
            ASSERT_TRUE(bought.FromJson(record, error));
            EXPECT_EQ(r.ToJson(), bought.ToJson()) << file;
        }
        EXPECT_GE(PlayerPrefs::GetInt("TotalCash"), 0);
        EXPECT_GE(PlayerPrefs::GetInt("TotalDiamond"), 0);
        PlayerPrefs::Close();
        EXPECT_TRUE(Files(data, ".journal").empty());
        state = *ReadProfile(profile, why);
    }
    Log::SetConsoleEnabled(true);
    std::printf("%d kills, %d reported transactions checked, %d cut-short purchases completed\n", kills,
                batchesChecked, journalsCompleted);
    EXPECT_GT(batchesChecked, 0);
}

}  // namespace
