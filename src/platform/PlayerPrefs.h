#pragma once
#include <string>

namespace platform {

// The persistent key-value preference store: integer, float and text values by key. Reads are
// in-memory lookups; every write is committed to the store file at once (SQLite, WAL), so a crash
// loses nothing that was written. Without an open file the store works in memory only.
class PlayerPrefs {
public:
    // Opens (or creates) the store file. A file that cannot be read as a store is moved aside
    // (renamed with a ".corrupt-<time>" suffix), an error is logged and a fresh store is started.
    // Returns false only when no store file could be used at all (then it keeps working in memory).
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // Writes are committed as they happen; Save exists for callers that want to be explicit.
    static void Save();
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace platform
