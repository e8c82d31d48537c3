#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/PrefsFile.h"

namespace platform {

// Puts the preference store's changes into its file on a thread of its own, so no frame ever waits on
// the disk or on another process's lock. Changes handed over while one is being written are merged and
// go out as the next transaction. A failed write is kept and retried (a lock quietly with a growing
// pause, reported once if it lasts; other errors logged once each), and a file that turns out damaged is
// rebuilt from the values it should hold. Used by PlayerPrefs only.
class PrefsFileWriter {
public:
    using Clock = std::chrono::steady_clock;
    // Sees each transaction: "begin" before it is written, "done" once it is in the file, then "synced"
    // when it was also synced to the disk (it survives a power cut). Runs on the
    // writer thread; the crash test uses it to know what a killed run had saved.
    using Observer = std::function<void(const char* phase, uint64_t seq, const PrefsFile::Change&)>;

    // create: nothing is at path yet, and `file` is not open; the writer makes the store on its own
    // thread before its first write (and again at each write while it cannot).
    PrefsFileWriter(std::unique_ptr<PrefsFile> file, std::string path, PrefsFile::Values stored,
                    bool create = false);
    ~PrefsFileWriter();
    PrefsFileWriter(const PrefsFileWriter&) = delete;
    PrefsFileWriter& operator=(const PrefsFileWriter&) = delete;

    // Never waits. fullSync: the disk is synced once this change (and all before it) is written.
    // `after` run on the writer thread once the change is in the file.
    void Submit(PrefsFile::Change change, bool fullSync, std::vector<std::function<void()>> after);
    // Waits (at most `limit`) until everything submitted has been tried at least once; true when all of
    // it is in the file.
    bool Flush(std::chrono::milliseconds limit);
    // Writes what is left with a full sync (trying for at most `limit`), then stops and closes the file.
    // Returns how many changed keys could not be saved.
    size_t Stop(std::chrono::milliseconds limit);

    static void SetObserver(Observer observer);

    // A lock held longer than this is reported (once per episode).
    static constexpr std::chrono::milliseconds kReportLockAfter{1000};

private:
    struct Batch {
        PrefsFile::Change change;
        bool fullSync = false;
        std::vector<std::function<void()>> after;
        uint64_t seq = 0;
        bool Empty() const { return change.Empty() && !fullSync && after.empty(); }
        void Merge(Batch&& later);
    };

    void Run();
    bool HasWork() const { return !queued_.Empty() || !inflight_.Empty(); }
    PrefsFile::Result Write(const Batch& batch);
    void Settle(const PrefsFile::Result& r, uint64_t seq, std::unique_lock<std::mutex>& lock);
    PrefsFile::Result Rebuild(const Batch& batch, const std::string& why);
    PrefsFile::Result Create();

    std::mutex mutex_;
    std::condition_variable wake_, settled_;
    Batch queued_, inflight_;
    uint64_t submitted_ = 0, tried_ = 0, committed_ = 0, attempts_ = 0;
    bool stop_ = false, forceNow_ = false;
    Clock::time_point retryAt_{}, stopBy_{};

    // Writer thread only.
    std::unique_ptr<PrefsFile> file_;
    std::string path_;
    PrefsFile::Values stored_;  // what the file holds once every written change is in
    std::chrono::milliseconds pause_{0};
    Clock::time_point lockedSince_{};
    bool lockReported_ = false;
    bool create_ = false;
    std::string lastError_;

    std::thread thread_;
};

}  // namespace platform
