/*
 * Takes preference changes from callers and commits them from one background thread. Submit merges
 * each change into queued_; Run moves that on top of inflight_, writes a copy with mutex_ released
 * and lets Settle record the outcome. inflight_ is emptied only on success, so a failed batch goes
 * out again together with whatever came later. The counters submitted_, tried_ and committed_ tell
 * Flush how far the thread has got. The file and stored_ belong to the thread until Stop has
 * joined it.
 */
#include "platform/PrefsFileWriter.h"

#include "platform/Log.h"

namespace platform {
namespace {

std::mutex& ObserverMutex() {
    static std::mutex m;
    return m;
}
// Never deleted, so no static destructor takes the observer away from a writer still running at
// exit.
PrefsFileWriter::Observer& TheObserver() {
    static PrefsFileWriter::Observer* o = new PrefsFileWriter::Observer;
    return *o;
}
// The lock is held during the call and is not recursive, so an observer must not call SetObserver.
void Notify(const char* phase, uint64_t seq, const PrefsFile::Change& change) {
    std::lock_guard lock(ObserverMutex());
    if (TheObserver()) TheObserver()(phase, seq, change);
}

constexpr std::chrono::milliseconds kFirstPause{20}, kLongestPause{500}, kErrorPause{1000};

}  // namespace

// The later batch must be the argument: its keys win, its callbacks run last, and a full sync
// asked for by either side sticks.
void PrefsFileWriter::Batch::Merge(Batch&& later) {
    change.Merge(std::move(later.change));
    fullSync = fullSync || later.fullSync;
    for (auto& f : later.after) after.push_back(std::move(f));
    seq = std::max(seq, later.seq);
}

PrefsFileWriter::PrefsFileWriter(std::unique_ptr<PrefsFile> file, std::string path, PrefsFile::Values stored,
                                 bool create)
    : file_(std::move(file)), path_(std::move(path)), stored_(std::move(stored)), create_(create) {
    thread_ = std::thread([this] { Run(); });
}

// With a zero limit at most the write under way finishes and waiting changes are dropped, so call
// Stop with a real limit first to save them.
PrefsFileWriter::~PrefsFileWriter() {
    if (thread_.joinable()) Stop(std::chrono::milliseconds(0));
}

void PrefsFileWriter::SetObserver(Observer observer) {
    std::lock_guard lock(ObserverMutex());
    TheObserver() = std::move(observer);
}

void PrefsFileWriter::Submit(PrefsFile::Change change, bool fullSync,
                             std::vector<std::function<void()>> after) {
    std::lock_guard lock(mutex_);
    // Numbered under the same lock as the merge, so a higher seq is also merged later.
    Batch b{std::move(change), fullSync, std::move(after), ++submitted_};
    queued_.Merge(std::move(b));
    wake_.notify_one();
}

bool PrefsFileWriter::Flush(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // An attempt already under way may carry less than the target. With target 7 and a write of
    // seq 5 running, its end raises attempts_ but leaves tried_ at 5, so the wait goes on until 7
    // has been tried.
    const uint64_t target = submitted_, start = attempts_;
    forceNow_ = true;
    wake_.notify_one();
    // A change that failed before is tried once more, now.
    settled_.wait_for(lock, limit, [&] {
        return (!HasWork() && committed_ >= target) || (attempts_ > start && tried_ >= target);
    });
    return committed_ >= target;
}

size_t PrefsFileWriter::Stop(std::chrono::milliseconds limit) {
    {
        std::lock_guard lock(mutex_);
        // An empty batch with fullSync set still counts as work, so the thread makes a last synced
        // write even when no change is waiting, unless the limit runs out first.
        queued_.Merge(Batch{{}, true, {}, submitted_});
        stop_ = true;
        stopBy_ = Clock::now() + limit;
        wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
    file_->Close();
    // Read without the lock, which is fine only because the thread has been joined. A waiting wipe
    // adds one: three keys and a wipe give 4.
    size_t left = queued_.change.keys.size() + inflight_.change.keys.size();
    if (queued_.change.wipe || inflight_.change.wipe) ++left;
    return left;
}

void PrefsFileWriter::Run() {
    if (create_) Create();  // a failure is met again, and reported, at the first write
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stop_ && (!HasWork() || Clock::now() >= stopBy_)) return;
        if (!HasWork()) {
            wake_.wait(lock);
            continue;
        }
        // While stopping, the pause is cut at the deadline: with a retry due in 500 ms and 200 ms
        // left, the thread wakes after 200 and returns.
        Clock::time_point when = stop_ ? std::min(retryAt_, stopBy_) : retryAt_;
        if (!forceNow_ && Clock::now() < when) {
            wake_.wait_until(lock, when);
            continue;
        }
        forceNow_ = false;
        inflight_.Merge(std::move(queued_));
        queued_ = Batch{};
        // The callbacks stay behind in inflight_, where Settle finds them after a success and a
        // failure keeps them for the next try.
        Batch work{inflight_.change, inflight_.fullSync, {}, inflight_.seq};
        lock.unlock();
        PrefsFile::Result r = Write(work);
        lock.lock();
        Settle(r, work.seq, lock);
    }
}

PrefsFile::Result PrefsFileWriter::Create() {
    PrefsFile::Values found;  // empty, as nothing was there
    PrefsFile::Result r = file_->Open(path_, found);
    // A store that opens for reading only counts as not made; create_ stays true and the next
    // write tries again.
    if (r.ok() && file_->ReadOnly()) {
        file_->Close();
        r = {PrefsFile::Failure::CantOpen, "the new store is read-only"};
    }
    if (r.ok()) create_ = false;
    return r;
}

PrefsFile::Result PrefsFileWriter::Write(const Batch& batch) {
    if (create_) {
        // Kept and retried like any failed write until the store can be made.
        PrefsFile::Result made = Create();
        // Whatever the cause, even a lock, this becomes Other, so Settle logs it and waits
        // kErrorPause.
        if (!made.ok()) return {PrefsFile::Failure::Other, "making the store: " + made.message};
    }
    Notify("begin", batch.seq, batch.change);
    // A failed rebuild leaves the file closed; calling that BadFile sends the next attempt back
    // into Rebuild.
    PrefsFile::Result r = file_->IsOpen()
                              ? file_->Apply(batch.change, batch.fullSync)
                              : PrefsFile::Result{PrefsFile::Failure::BadFile, "the store is closed"};
    if (r.failure == PrefsFile::Failure::BadFile || r.failure == PrefsFile::Failure::Damaged)
        r = Rebuild(batch, r.message);
    if (r.ok()) {
        // Only after success, so that stored_ never includes a batch the file lacks.
        batch.change.ApplyTo(stored_);
        Notify("done", batch.seq, batch.change);
        if (batch.fullSync) Notify("synced", batch.seq, batch.change);
    }
    return r;
}

void PrefsFileWriter::Settle(const PrefsFile::Result& r, uint64_t seq, std::unique_lock<std::mutex>& lock) {
    tried_ = std::max(tried_, seq);
    ++attempts_;
    if (r.ok()) {
        committed_ = std::max(committed_, seq);
        std::vector<std::function<void()>> after = std::move(inflight_.after);
        inflight_ = Batch{};
        pause_ = std::chrono::milliseconds(0);
        if (lockReported_ || !lastError_.empty())
            Log::Info("PlayerPrefs: the store " + path_ + " takes writes again; everything waiting is saved");
        lockReported_ = false;
        lastError_.clear();
        lockedSince_ = {};
        // Callbacks run unlocked because one that calls Submit would otherwise deadlock on mutex_.
        lock.unlock();
        for (auto& f : after) f();
        lock.lock();
    } else if (r.failure == PrefsFile::Failure::Busy) {
        Clock::time_point now = Clock::now();
        if (lockedSince_ == Clock::time_point{}) lockedSince_ = now;
        if (!lockReported_ && now - lockedSince_ >= kReportLockAfter) {
            lockReported_ = true;
            Log::Warning("PlayerPrefs: another program holds the store " + path_ +
                         " locked; changes are kept in memory and saved once it lets go");
        }
        // Pauses run 20, 40, 80, 160, 320, then 500 ms. If the attempts themselves took no time,
        // the seventh would come 1120 ms after the first and be the one that reports the lock.
        pause_ = std::min(kLongestPause, pause_.count() ? pause_ * 2 : kFirstPause);
        retryAt_ = now + pause_;
    } else {
        if (r.message != lastError_) Log::Error("PlayerPrefs: could not save to " + path_ + ": " + r.message);
        lastError_ = r.message;
        retryAt_ = Clock::now() + kErrorPause;
    }
    // Failures notify too, or Flush would sit out its whole limit.
    settled_.notify_all();
}

// The file stopped being a sound store under us: the values it should hold are all known, so they go
// into a new file and the damaged one is kept aside for a look.
PrefsFile::Result PrefsFileWriter::Rebuild(const Batch& batch, const std::string& why) {
    // Works on a copy, so a failed rebuild leaves stored_ as the base for the next one.
    PrefsFile::Values values = stored_;
    batch.change.ApplyTo(values);
    file_->Close();
    std::string aside;
    PrefsFile::Result r = PrefsFile::ReplaceWith(path_, values, aside);
    if (!r.ok()) {
        Log::Error("PlayerPrefs: the store " + path_ + " is damaged (" + why +
                   ") and could not be rebuilt: " + r.message);
        return r;
    }
    PrefsFile::Values check;
    r = file_->Open(path_, check);
    if (!r.ok()) return r;
    Log::Error("PlayerPrefs: the store " + path_ + " was damaged (" + why +
               "); rebuilt it from the values in memory and moved the damaged file to " + aside);
    // The new file already holds this batch.
    return file_->Apply({}, batch.fullSync);
}

}  // namespace platform
