#include "platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>
#include <unordered_map>
#include <variant>

#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Stored kinds. Floats are kept as their 32-bit pattern so every value, NaN and -0 included,
// comes back exactly as written.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };
using Value = std::variant<int, float, std::string>;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Why an open failed: a bad file is moved aside; anything else (locked, I/O, no space) leaves it alone.
enum class OpenFailure { None, BadFile, Other };

struct Failure {
    OpenFailure kind = OpenFailure::None;
    std::string message;
};

bool IsBadFileCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

struct Store {
    std::unordered_map<std::string, Value> values;
    std::set<std::string> unsaved;  // written this run but not yet on disk (a write failed)
    bool unsavedDeleteAll = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::string path;
};

Store& S() {
    static Store store;
    return store;
}

std::string DbError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

void CloseDb(Store& s) {
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    s.upsert = s.remove = nullptr;
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

Failure Fail(sqlite3* db, int code, const std::string& what) {
    return {IsBadFileCode(code) ? OpenFailure::BadFile : OpenFailure::Other,
            what + ": " + DbError(db) + " (code " + std::to_string(code) + ")"};
}

Failure Exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, sql);
    return {};
}

// Reads the whole file through SQLite's own consistency check, so a truncated or damaged file is
// caught before anything is written to it.
Failure CheckIntegrity(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "integrity check");
    std::string first;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (first.empty()) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            first = t ? reinterpret_cast<const char*>(t) : "";
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(db, rc, "integrity check");
    if (first != "ok") return {OpenFailure::BadFile, "integrity check: " + first};
    return {};
}

// A store holds nothing but the prefs table with its three columns; an empty database is a new store.
Failure CheckSchema(sqlite3* db, bool& needsTable) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "reading the schema");
    std::vector<std::string> tables;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(db, rc, "reading the schema");
    needsTable = tables.empty();
    if (needsTable) return {};
    if (tables.size() != 1 || tables[0] != "prefs")
        return {OpenFailure::BadFile, "unexpected tables in the store"};

    rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "reading the schema");
    std::vector<std::string> columns;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(db, rc, "reading the schema");
    if (columns != std::vector<std::string>{"key", "kind", "value"})
        return {OpenFailure::BadFile, "the prefs table has unexpected columns"};
    return {};
}

Failure LoadRows(sqlite3* db, std::unordered_map<std::string, Value>& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "loading values");
    Failure bad;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
            bad = {OpenFailure::BadFile, "a row without a text key or a kind"};
            break;
        }
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        int64_t kind = sqlite3_column_int64(st, 1);
        int type = sqlite3_column_type(st, 2);
        int64_t n = sqlite3_column_int64(st, 2);
        if (kind == kInt && type == SQLITE_INTEGER && n >= std::numeric_limits<int32_t>::min() &&
            n <= std::numeric_limits<int32_t>::max()) {
            out[key] = static_cast<int>(n);
        } else if (kind == kFloat && type == SQLITE_INTEGER && n >= 0 && n <= 0xffffffffLL) {
            out[key] = std::bit_cast<float>(static_cast<uint32_t>(n));
        } else if (kind == kText && type == SQLITE_TEXT) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            out[key] = std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        } else {
            bad = {OpenFailure::BadFile, "the value of \"" + key + "\" does not match its kind"};
            break;
        }
    }
    sqlite3_finalize(st);
    if (bad.kind != OpenFailure::None) return bad;
    if (rc != SQLITE_DONE) return Fail(db, rc, "loading values");
    return {};
}

// Opens the file, checks it, makes it a WAL store and loads every value. Leaves s.db open on success.
Failure OpenAndLoad(Store& s, const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Failure f = Fail(s.db, rc, "opening the store");
        // An existing file that cannot be opened at all is as lost to us as a damaged one.
        std::error_code ec;
        if ((rc & 0xff) == SQLITE_CANTOPEN && fs::is_regular_file(path, ec)) f.kind = OpenFailure::BadFile;
        return f;
    }
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, 250);  // another process holding the file must not freeze a frame for long
    bool needsTable = false;
    Failure f = CheckIntegrity(s.db);
    if (f.kind == OpenFailure::None) f = CheckSchema(s.db, needsTable);
    if (f.kind != OpenFailure::None) return f;

    // A read-only file still serves its values; writes will then fail and be logged.
    if (sqlite3_db_readonly(s.db, "main") != 1) {
        Failure wal = Exec(s.db, "PRAGMA journal_mode = WAL");
        if (wal.kind != OpenFailure::None) return wal;
        if (needsTable) {
            if ((f = Exec(s.db, kCreateTable)).kind != OpenFailure::None) return f;
        }
    } else if (needsTable) {
        return {OpenFailure::Other, "the store is read-only and has no table"};
    }
    Exec(s.db, "PRAGMA synchronous = FULL");
    if (!needsTable) {
        std::unordered_map<std::string, Value> loaded;
        if ((f = LoadRows(s.db, loaded)).kind != OpenFailure::None) return f;
        s.values = std::move(loaded);
    }
    rc = sqlite3_prepare_v3(s.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(s.db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &s.remove, nullptr);
    if (rc != SQLITE_OK) return Fail(s.db, rc, "preparing statements");
    return {};
}

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the bad file (and its write-ahead log) to a name no other file has. Returns the new name,
// or empty when it could not be moved.
std::string MoveAside(const std::string& path) {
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

int64_t Encode(const Value& v, int& kind) {
    kind = static_cast<int>(v.index());
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return std::bit_cast<uint32_t>(*f);
    return 0;
}

bool WriteRow(Store& s, const std::string& key, const Value& v) {
    int kind = 0;
    int64_t n = Encode(v, kind);
    sqlite3_stmt* st = s.upsert;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, kind);
    if (kind == kText) {
        const std::string& text = std::get<std::string>(v);
        sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_int64(st, 3, n);
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: could not save \"" + key + "\": " + DbError(s.db));
        return false;
    }
    return true;
}

bool RemoveRow(Store& s, const std::string& key) {
    sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(s.remove);
    sqlite3_reset(s.remove);
    sqlite3_clear_bindings(s.remove);
    if (rc != SQLITE_DONE) {
        Log::Error("PlayerPrefs: could not delete \"" + key + "\": " + DbError(s.db));
        return false;
    }
    return true;
}

// Writes one key's current state (value or absence) to the file.
bool Persist(Store& s, const std::string& key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? RemoveRow(s, key) : WriteRow(s, key, it->second);
}

// Retries everything an earlier failed write left only in memory.
void FlushUnsaved(Store& s) {
    if (!s.db) return;
    if (s.unsavedDeleteAll) {
        if (Exec(s.db, "DELETE FROM prefs").kind != OpenFailure::None) return;
        s.unsavedDeleteAll = false;
    }
    for (auto it = s.unsaved.begin(); it != s.unsaved.end();) {
        if (!Persist(s, *it)) return;
        it = s.unsaved.erase(it);
    }
}

void Commit(const std::string& key) {
    Store& s = S();
    if (!s.db) return;
    if (!s.unsaved.empty() || s.unsavedDeleteAll) FlushUnsaved(s);
    // A wipe still waiting to reach the file would erase this write later: queue it behind the wipe.
    if (s.unsavedDeleteAll || !Persist(s, key)) s.unsaved.insert(key);
}

template <typename T>
const T* Find(const std::string& key) {
    Store& s = S();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <typename T>
void Set(const std::string& key, T value) {
    S().values[key] = Value(std::move(value));
    Commit(key);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    Store& s = S();
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    Failure f = OpenAndLoad(s, path);
    if (f.kind == OpenFailure::BadFile) {
        CloseDb(s);
        s.values.clear();
        std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Error("PlayerPrefs: the store " + path + " is unusable (" + f.message +
                       "); keeping it untouched and running on an in-memory profile");
            return false;
        }
        Log::Error("PlayerPrefs: the store " + path + " is unusable (" + f.message + "); moved it to " +
                   aside + " and started a fresh profile");
        f = OpenAndLoad(s, path);
    }
    if (f.kind != OpenFailure::None) {
        Log::Error("PlayerPrefs: could not open the store " + path + " (" + f.message +
                   "); running on an in-memory profile");
        CloseDb(s);
        s.values.clear();
        return false;
    }
    s.path = path;
    return true;
}

void PlayerPrefs::Close() {
    Store& s = S();
    if (s.db) FlushUnsaved(s);
    if ((!s.unsaved.empty() || s.unsavedDeleteAll) && s.db)
        Log::Error("PlayerPrefs: closing with " + std::to_string(s.unsaved.size()) + " unsaved values");
    CloseDb(s);
    s.values.clear();
    s.unsaved.clear();
    s.unsavedDeleteAll = false;
    s.path.clear();
}

bool PlayerPrefs::IsOpen() {
    return S().db != nullptr;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return S().values.count(key) > 0;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void PlayerPrefs::Save() {
    FlushUnsaved(S());
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (S().values.erase(key) == 0) return;
    Commit(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    s.values.clear();
    s.unsaved.clear();
    if (!s.db) return;
    if (Exec(s.db, "DELETE FROM prefs").kind != OpenFailure::None) {
        Log::Error("PlayerPrefs: could not delete the stored values: " + DbError(s.db));
        s.unsavedDeleteAll = true;
    }
}

}  // namespace platform
