#include "platform/PrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/Log.h"
#include "platform/persist/AtomicFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Stored kinds. A float is stored as REAL, in the double nearest its shortest decimal form (so the
// sqlite3 shell shows 0.7, not 0.699999988), or as its 32-bit pattern in an INTEGER when a double
// cannot carry it exactly (NaN payloads, -0). Both read back.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

PrefsFile::Failure FailureOf(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return PrefsFile::Failure::BadFile;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PrefsFile::Failure::Busy;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_READONLY:
            return PrefsFile::Failure::CantOpen;
        default:
            return PrefsFile::Failure::Other;
    }
}

std::string Text(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(st, column)))
             : std::string();
}

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// The double a float is stored as, or nullopt when it must be kept as its bit pattern.
std::optional<double> AsReal(float f) {
    if (std::isnan(f) || (f == 0.0f && std::signbit(f))) return std::nullopt;
    if (std::isinf(f)) return static_cast<double>(f);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) return static_cast<double>(f);
    *end = '\0';
    double d = std::strtod(buf, nullptr);
    if (std::bit_cast<uint32_t>(static_cast<float>(d)) != std::bit_cast<uint32_t>(f))
        return static_cast<double>(f);
    return d;
}

// A stored REAL as a float, or nullopt when it is no float's value.
std::optional<float> FromReal(double d) {
    constexpr double kTop = static_cast<double>(std::numeric_limits<float>::max());
    constexpr double kRoundsToTop = 3.4028235677973366e38;  // halfway from the largest float to 2^128
    if (std::isnan(d)) return std::nullopt;
    if (std::isinf(d)) return static_cast<float>(d);
    if (std::fabs(d) >= kRoundsToTop) return std::nullopt;
    if (std::fabs(d) > kTop) return std::copysign(std::numeric_limits<float>::max(), static_cast<float>(d));
    return static_cast<float>(d);
}

}  // namespace

void PrefsFile::Change::Merge(Change&& later) {
    if (later.wipe) {
        wipe = true;
        keys = std::move(later.keys);
        return;
    }
    for (auto& [k, v] : later.keys) keys[k] = std::move(v);
}

void PrefsFile::Change::ApplyTo(Values& values) const {
    if (wipe) values.clear();
    for (const auto& [k, v] : keys) {
        if (v)
            values[k] = *v;
        else
            values.erase(k);
    }
}

PrefsFile::Result PrefsFile::Open(const std::string& path, Values& values) {
    Close();
    path_ = path;
    Result r = OpenAndLoad(path, values);
    if (!r.ok()) Close();
    return r;
}

void PrefsFile::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefsFile::ReadOnly() const {
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

PrefsFile::Result PrefsFile::Fail(int code, const std::string& what) const {
    return {FailureOf(code), what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory") + " (code " +
                                 std::to_string(code) + ")"};
}

PrefsFile::Result PrefsFile::Exec(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, sql);
    return {};
}

// A new store is made whole beside its place, without a journal (there is nothing in it to lose),
// synced once and linked in under its name: a power cut leaves no file or the whole empty store. Made
// in place, SQLite's switch to WAL and the table's creation synced the disk seven times on the game
// thread. The folder is synced with the log's first sync (SQLite syncs the folder of a new log), which
// comes before any change is called safe from a power cut. The temporary name is one the start-up sweep
// removes, should a kill leave it.
PrefsFile::Result PrefsFile::CreateEmpty(const std::string& path) {
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-0";
    ::unlink(temp.c_str());
    PrefsFile f;
    int rc = sqlite3_open_v2(temp.c_str(), &f.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Result r = rc == SQLITE_OK ? Result{} : f.Fail(rc, "creating " + temp);
    for (const char* sql :
         {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF", kCreateTable, "PRAGMA journal_mode = WAL"})
        if (r.ok()) r = f.Exec(sql);
    f.Close();
    int fd = r.ok() ? ::open(temp.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (r.ok() && (fd < 0 || ::fdatasync(fd) != 0)) r = {Failure::Other, "syncing " + temp};
    if (fd >= 0) ::close(fd);
    if (r.ok()) {
        // A log left without its store belongs to no file: SQLite drops it when it opens an empty store,
        // and it must not be played into this one.
        ::unlink((path + "-wal").c_str());
        ::unlink((path + "-shm").c_str());
        // A link never replaces a file that appeared meanwhile.
        if (::link(temp.c_str(), path.c_str()) != 0) r = {Failure::Other, "placing " + path};
    }
    ::unlink(temp.c_str());
    return r;
}

PrefsFile::Result PrefsFile::OpenAndLoad(const std::string& path, Values& values) {
    // Only a regular file we may read and write is handed to SQLite: a folder or a pipe in its place, or
    // a file we lack permission for, is reported and left exactly as it is.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return {Failure::CantOpen, "not a regular file"};
        if (::access(path.c_str(), R_OK) != 0) return {Failure::CantOpen, "no permission to read it"};
    } else if (errno == ENOENT) {
        // Where it cannot be made this way, the open below makes it (or says why it cannot).
        CreateEmpty(path);
    }
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Result r = Fail(rc, "opening the store");
        if (r.failure == Failure::BadFile) r.failure = Failure::CantOpen;
        return r;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 100);  // only the writer thread waits on it, never a frame

    Result integrity = CheckIntegrity();
    if (!integrity.ok() && integrity.failure != Failure::Damaged) return integrity;
    bool needsTable = false;
    Result r = CheckSchema(needsTable);
    if (!r.ok()) return r;

    if (!integrity.ok()) {
        // Nothing is written to a damaged file: read what it holds, so a new one can be built from it.
        Values loaded;
        if (needsTable) return {Failure::BadFile, integrity.message + "; no prefs table"};
        if (!(r = LoadRows(loaded)).ok()) return {Failure::BadFile, integrity.message + "; " + r.message};
        values = std::move(loaded);
        return integrity;
    }
    if (!ReadOnly()) {
        if (!(r = Exec("PRAGMA journal_mode = WAL")).ok()) return r;
        if (needsTable && !(r = Exec(kCreateTable)).ok()) return r;
        Exec("PRAGMA synchronous = NORMAL");
    } else if (needsTable) {
        return {Failure::CantOpen, "the store is read-only and has no table"};
    }
    Values loaded;
    if (!needsTable && !(r = LoadRows(loaded)).ok()) return r;
    if (!(r = Prepare()).ok()) return r;
    values = std::move(loaded);
    return {};
}

PrefsFile::Result PrefsFile::Prepare() {
    int rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &remove_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "preparing statements");
    return {};
}

// SQLite's full check: a table and its key index that disagree pass the quick check, then make every
// later write fail. The store is small, so the full check costs little.
PrefsFile::Result PrefsFile::CheckIntegrity() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "integrity check");
    std::string first;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (first.empty()) first = Text(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(rc, "integrity check");
    if (first != "ok") return {Failure::Damaged, "integrity check: " + first};
    return {};
}

// The store's table is prefs with its three columns; an empty database is a new store, and tables of
// other programs or later versions are ignored.
PrefsFile::Result PrefsFile::CheckSchema(bool& needsTable) {
    auto column = [this](const char* sql, std::vector<std::string>& out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) out.push_back(Text(st, 0));
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    std::vector<std::string> tables, columns;
    int rc = column("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables);
    if (rc != SQLITE_OK) return Fail(rc, "reading the schema");
    needsTable = tables.empty();
    if (needsTable) return {};
    rc = column("SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns);
    if (rc != SQLITE_OK) return Fail(rc, "reading the schema");
    if (columns != std::vector<std::string>{"key", "kind", "value"})
        return {Failure::BadFile, "the prefs table has unexpected columns"};
    return {};
}

PrefsFile::Result PrefsFile::LoadRows(Values& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "loading values");
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Types first: reading a column as text converts it.
        bool good = sqlite3_column_type(st, 0) == SQLITE_TEXT && sqlite3_column_type(st, 1) == SQLITE_INTEGER;
        int type = sqlite3_column_type(st, 2);
        std::string key = Text(st, 0);
        int64_t kind = sqlite3_column_int64(st, 1);
        int64_t n = type == SQLITE_INTEGER ? sqlite3_column_int64(st, 2) : 0;
        if (good && kind == kInt && type == SQLITE_INTEGER && n >= std::numeric_limits<int32_t>::min() &&
            n <= std::numeric_limits<int32_t>::max()) {
            out[key] = static_cast<int>(n);
        } else if (good && kind == kFloat && type == SQLITE_INTEGER && n >= 0 && n <= 0xffffffffLL) {
            out[key] = std::bit_cast<float>(static_cast<uint32_t>(n));
        } else if (auto f = good && kind == kFloat && type == SQLITE_FLOAT
                                ? FromReal(sqlite3_column_double(st, 2))
                                : std::nullopt) {
            out[key] = *f;
        } else if (good && kind == kText && type == SQLITE_TEXT) {
            out[key] = Text(st, 2);
        } else {
            // One bad row costs only its own value: the key reads its default until it is written again.
            Log::Warning("PlayerPrefs: the stored value of \"" + key +
                         "\" is not a value of its kind; using the default");
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(rc, "loading values");
    return {};
}

PrefsFile::Result PrefsFile::Write(const std::string& key, const Value& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(upsert_, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        if (auto d = AsReal(*f))
            sqlite3_bind_double(upsert_, 3, *d);
        else
            sqlite3_bind_int64(upsert_, 3, std::bit_cast<uint32_t>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) return Fail(rc, "saving \"" + key + "\"");
    return {};
}

PrefsFile::Result PrefsFile::Remove(const std::string& key) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    if (rc != SQLITE_DONE) return Fail(rc, "deleting \"" + key + "\"");
    return {};
}

PrefsFile::Result PrefsFile::Apply(const Change& change, bool fullSync) {
    if (!db_ || !upsert_) return {Failure::Other, "the store is not open"};
    if (fullSync) Exec("PRAGMA synchronous = FULL");
    Result r = Exec("BEGIN IMMEDIATE");
    if (r.ok() && change.wipe) r = Exec("DELETE FROM prefs");
    for (auto it = change.keys.begin(); r.ok() && it != change.keys.end(); ++it)
        r = it->second ? Write(it->first, *it->second) : Remove(it->first);
    if (r.ok()) r = Exec("COMMIT");
    if (!r.ok() && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (fullSync) Exec("PRAGMA synchronous = NORMAL");
    return r;
}

PrefsFile::Result PrefsFile::Build(const std::string& path, const Values& values) {
    PrefsFile f;
    f.path_ = path;
    int rc = sqlite3_open_v2(path.c_str(), &f.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return f.Fail(rc, "creating " + path);
    sqlite3_extended_result_codes(f.db_, 1);
    Result r = f.Exec("PRAGMA synchronous = FULL");
    if (r.ok()) r = f.Exec(kCreateTable);
    if (r.ok()) r = f.Prepare();
    Change all;
    for (const auto& [k, v] : values) all.keys[k] = v;
    if (r.ok()) r = f.Exec("BEGIN IMMEDIATE");
    for (auto it = all.keys.begin(); r.ok() && it != all.keys.end(); ++it)
        r = f.Write(it->first, *it->second);
    if (r.ok()) r = f.Exec("COMMIT");
    f.Close();
    return r;
}

PrefsFile::Result PrefsFile::ReplaceWith(const std::string& path, const Values& values, std::string& aside) {
    const std::string fresh = path + ".rebuild-" + std::to_string(::getpid());
    std::error_code ec;
    fs::remove(fresh, ec);
    fs::remove(fresh + "-journal", ec);
    Result r = Build(fresh, values);
    if (!r.ok()) {
        fs::remove(fresh, ec);
        return r;
    }
    aside = MoveAside(path);
    if (aside.empty()) {
        fs::remove(fresh, ec);
        return {Failure::Other, "the damaged file could not be moved aside"};
    }
    fs::rename(fresh, path, ec);
    if (ec) return {Failure::Other, "the rebuilt store could not be put in place: " + ec.message()};
    persist::SyncFolderOf(path);
    return {};
}

std::string PrefsFile::MoveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + TimeStamp();
    std::string target = base;
    std::error_code ec;
    for (int i = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++i)
        target = base + "-" + std::to_string(i);
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("PlayerPrefs: could not move the bad store aside to " + target + ": " + ec.message());
        return "";
    }
    if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", target + "-wal", ec);
    fs::remove(path + "-shm", ec);  // only an index of the log; rebuilt on open
    return target;
}

}  // namespace platform
