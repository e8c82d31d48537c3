#pragma once
#include <functional>
#include <string>

namespace platform {

// The persistent key-value preference store: integer, float and text values by key. Reads are
// in-memory lookups. Writes change the memory at once and reach the store file (SQLite, WAL) on a
// writer thread: everything written in one frame goes out together as one transaction at the frame's
// end, and the disk is synced at scene changes, pause and quit. So a crash of the game loses at most the
// frame it was in, a power cut at most what changed since the last sync, and the file is never torn.
// Without an open file the store works in memory only.
class PlayerPrefs {
public:
    // Opens (or creates) the store file. A damaged file whose values can still be read is rebuilt into
    // a new file and the old one moved aside; one that cannot be read as a store is moved aside
    // (renamed with a ".corrupt-<time>" suffix) and a fresh store is started; both are logged. A file that
    // cannot be opened (permission, locked, not a regular file, read-only) is reported and left
    // untouched, and the run goes on in memory (with the file's values when they could be read).
    // Returns false when no store file is written this run.
    static bool Open(const std::string& path);
    // Saves what is left (with a sync), then closes.
    static void Close();
    static bool IsOpen();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // End of a frame: hands this frame's writes to the writer as one transaction. Never waits.
    static void EndFrame();
    // As EndFrame, and the disk is synced once they are written (scene change, pause, quit).
    static void Sync();
    // Hands over every write and waits (a bounded time) until the file has them; true when it has.
    // For tests and for callers off the frame loop; the game itself never needs it.
    static bool Save();
    // Runs fn on the writer thread once every write made so far is in the file (not at all when the
    // store has no file).
    static void AfterCommit(std::function<void()> fn);

    // Holds the writes made while it lives in one transaction even when they span frames (a logical
    // change: a level's result, a purchase), synced to the disk once the outermost one ends. Nests.
    class Change {
    public:
        Change();
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
    };
};

}  // namespace platform
