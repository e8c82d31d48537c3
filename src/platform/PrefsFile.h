#pragma once
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The preference store's file: one SQLite table of key, kind and value in WAL mode. Used by
// PlayerPrefs only; game code never sees it.
class PrefsFile {
  public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::unordered_map<std::string, Value>;

    // Why an open failed: a bad file is to be moved aside; anything else (locked, I/O) leaves it alone.
    enum class Failure { None, BadFile, Other };
    struct OpenResult {
        Failure failure = Failure::None;
        std::string message;
    };

    PrefsFile() = default;
    ~PrefsFile() { Close(); }
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Opens or creates the file, checks it is a sound store and loads every value into `values`.
    // Writes nothing to a file that fails the checks. Stays closed on failure.
    OpenResult Open(const std::string& path, Values& values);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Each call is its own committed transaction; false (logged) when it did not reach the file.
    bool Write(const std::string& key, const Value& value);
    bool Remove(const std::string& key);
    bool RemoveAll();

    // Renames a bad file (and its write-ahead log) to "<path>.corrupt-<time>", never over another
    // file. Returns the new name, or empty (logged) when it could not be moved.
    static std::string MoveAside(const std::string& path);

  private:
    OpenResult OpenAndLoad(const std::string& path, Values& values);
    OpenResult Fail(int code, const std::string& what) const;
    OpenResult Exec(const char* sql);
    OpenResult CheckIntegrity();
    OpenResult CheckSchema(bool& needsTable);
    OpenResult LoadRows(Values& out);
    bool Step(sqlite3_stmt* statement, const std::string& what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace platform
