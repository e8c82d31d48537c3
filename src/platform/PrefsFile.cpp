#include "platform/PrefsFile.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Stored kinds. Floats are kept as their 32-bit pattern so every value, NaN and -0 included,
// comes back exactly as written.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

bool IsBadFileCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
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

}  // namespace

PrefsFile::OpenResult PrefsFile::Open(const std::string& path, Values& values) {
    Close();
    OpenResult r = OpenAndLoad(path, values);
    if (r.failure != Failure::None) Close();
    return r;
}

void PrefsFile::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefsFile::OpenResult PrefsFile::Fail(int code, const std::string& what) const {
    return {
        IsBadFileCode(code) ? Failure::BadFile : Failure::Other,
        what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory") + " (code " + std::to_string(code) + ")"};
}

PrefsFile::OpenResult PrefsFile::Exec(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, sql);
    return {};
}

PrefsFile::OpenResult PrefsFile::OpenAndLoad(const std::string& path, Values& values) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        OpenResult r = Fail(rc, "opening the store");
        // An existing file that cannot be opened at all is as lost to us as a damaged one.
        std::error_code ec;
        if ((rc & 0xff) == SQLITE_CANTOPEN && fs::is_regular_file(path, ec)) r.failure = Failure::BadFile;
        return r;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 250);  // another process holding the file must not freeze a frame for long

    bool needsTable = false;
    OpenResult r = CheckIntegrity();
    if (r.failure == Failure::None) r = CheckSchema(needsTable);
    if (r.failure != Failure::None) return r;

    // A read-only file still serves its values; writes will then fail and be logged.
    if (sqlite3_db_readonly(db_, "main") != 1) {
        if ((r = Exec("PRAGMA journal_mode = WAL")).failure != Failure::None) return r;
        if (needsTable && (r = Exec(kCreateTable)).failure != Failure::None) return r;
    } else if (needsTable) {
        return {Failure::Other, "the store is read-only and has no table"};
    }
    Exec("PRAGMA synchronous = FULL");
    if (!needsTable) {
        Values loaded;
        if ((r = LoadRows(loaded)).failure != Failure::None) return r;
        values = std::move(loaded);
    }
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &remove_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "preparing statements");
    return {};
}

// Reads the whole file through SQLite's own consistency check, so a truncated or damaged file is
// caught before anything is written to it.
PrefsFile::OpenResult PrefsFile::CheckIntegrity() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "integrity check");
    std::string first;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (first.empty()) first = Text(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(rc, "integrity check");
    if (first != "ok") return {Failure::BadFile, "integrity check: " + first};
    return {};
}

// A store holds nothing but the prefs table with its three columns; an empty database is a new store.
PrefsFile::OpenResult PrefsFile::CheckSchema(bool& needsTable) {
    auto column = [this](const char* sql, std::vector<std::string>& out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) out.push_back(Text(st, 0));
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    std::vector<std::string> tables, columns;
    int rc = column("SELECT name FROM sqlite_master WHERE type = 'table'", tables);
    if (rc != SQLITE_OK) return Fail(rc, "reading the schema");
    needsTable = tables.empty();
    if (needsTable) return {};
    if (tables != std::vector<std::string>{"prefs"})
        return {Failure::BadFile, "unexpected tables in the store"};
    rc = column("SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns);
    if (rc != SQLITE_OK) return Fail(rc, "reading the schema");
    if (columns != std::vector<std::string>{"key", "kind", "value"})
        return {Failure::BadFile, "the prefs table has unexpected columns"};
    return {};
}

PrefsFile::OpenResult PrefsFile::LoadRows(Values& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "loading values");
    OpenResult bad;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
            bad = {Failure::BadFile, "a row without a text key or a kind"};
            break;
        }
        std::string key = Text(st, 0);
        int64_t kind = sqlite3_column_int64(st, 1);
        int type = sqlite3_column_type(st, 2);
        int64_t n = sqlite3_column_int64(st, 2);
        if (kind == kInt && type == SQLITE_INTEGER && n >= std::numeric_limits<int32_t>::min() &&
            n <= std::numeric_limits<int32_t>::max()) {
            out[key] = static_cast<int>(n);
        } else if (kind == kFloat && type == SQLITE_INTEGER && n >= 0 && n <= 0xffffffffLL) {
            out[key] = std::bit_cast<float>(static_cast<uint32_t>(n));
        } else if (kind == kText && type == SQLITE_TEXT) {
            out[key] = Text(st, 2);
        } else {
            bad = {Failure::BadFile, "the value of \"" + key + "\" does not match its kind"};
            break;
        }
    }
    sqlite3_finalize(st);
    if (bad.failure != Failure::None) return bad;
    if (rc != SQLITE_DONE) return Fail(rc, "loading values");
    return {};
}

bool PrefsFile::Step(sqlite3_stmt* st, const std::string& what) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) return true;
    Log::Error("PlayerPrefs: could not " + what + ": " + sqlite3_errmsg(db_));
    return false;
}

bool PrefsFile::Write(const std::string& key, const Value& value) {
    if (!db_) return false;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(upsert_, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int64(upsert_, 3, std::bit_cast<uint32_t>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Step(upsert_, "save \"" + key + "\"");
}

bool PrefsFile::Remove(const std::string& key) {
    if (!db_) return false;
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(remove_, "delete \"" + key + "\"");
}

bool PrefsFile::RemoveAll() {
    if (!db_) return false;
    if (Exec("DELETE FROM prefs").failure == Failure::None) return true;
    Log::Error(std::string("PlayerPrefs: could not delete the stored values: ") + sqlite3_errmsg(db_));
    return false;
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
