#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The preference store's file: one SQLite table of key, kind and value in WAL mode. Used by
// PlayerPrefs only; game code never sees it. Other tables in the file are left alone.
class PrefsFile {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::unordered_map<std::string, Value>;

    // A set of writes that reach the file together or not at all: an optional wipe first, then each
    // key's new value (nullopt: deleted).
    struct Change {
        bool wipe = false;
        std::map<std::string, std::optional<Value>> keys;
        bool Empty() const { return !wipe && keys.empty(); }
        // Puts a later change on top of this one.
        void Merge(Change&& later);
        // Applies the change to a set of values.
        void ApplyTo(Values& values) const;
    };

    // Why a call failed. BadFile: unreadable damage, to be moved aside. Damaged: the checks failed but
    // every row was read, so the values can be rebuilt into a new file. Busy: another process holds the
    // lock. CantOpen: no permission or not a file. Other: I/O and the rest.
    enum class Failure { None, BadFile, Damaged, Busy, CantOpen, Other };
    struct Result {
        Failure failure = Failure::None;
        std::string message;
        bool ok() const { return failure == Failure::None; }
    };

    PrefsFile() = default;
    ~PrefsFile() { Close(); }
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Opens or creates the file, checks it is a sound store and loads every value into `values`. A row
    // that cannot be read is logged and left out (its key reads its default); the rest are kept. Writes
    // nothing to a file that fails the checks. On Damaged the readable values are in `values` and the
    // file is closed; on any other failure the file is closed and `values` untouched.
    Result Open(const std::string& path, Values& values);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // The file could be opened for reading only.
    bool ReadOnly() const;

    // One transaction. fullSync: the write-ahead log is synced to the disk before it returns (otherwise
    // the commit survives a crash of the program but not necessarily of the machine).
    Result Apply(const Change& change, bool fullSync);

    // Writes a new store holding exactly `values` at path (which must not exist), synced to the disk.
    static Result Build(const std::string& path, const Values& values);

    // Builds a new store of `values` beside path, moves the file at path aside (its new name in `aside`)
    // and puts the new one in its place.
    static Result ReplaceWith(const std::string& path, const Values& values, std::string& aside);

    // Renames a bad file (and its write-ahead log) to "<path>.corrupt-<time>", never over another
    // file. Returns the new name, or empty (logged) when it could not be moved.
    static std::string MoveAside(const std::string& path);

private:
    static Result CreateEmpty(const std::string& path);
    Result OpenAndLoad(const std::string& path, Values& values);
    Result Fail(int code, const std::string& what) const;
    Result Exec(const char* sql);
    Result CheckIntegrity();
    Result CheckSchema(bool& needsTable);
    Result LoadRows(Values& out);
    Result Prepare();
    Result Write(const std::string& key, const Value& value);
    Result Remove(const std::string& key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
};

}  // namespace platform
