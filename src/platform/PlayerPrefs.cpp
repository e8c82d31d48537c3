/*
 * Serves reads from a map in memory and gathers writes into a pending change that a writer object
 * carries to the file. Setting or deleting a key updates the map and the pending change together;
 * EndFrame, Sync, Save and Close pass the pending part on through HandOver, which holds it back
 * while a Change is open. Open loads an existing file into the map before it starts the writer,
 * and without a writer the map works alone. The store takes no lock, so calls have to come from
 * one thread.
 */
#include "platform/PlayerPrefs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Log.h"
#include "platform/PrefsFile.h"
#include "platform/PrefsFileWriter.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Every value lives in the map; the file only ever receives writes, through the writer.
struct Store {
    PrefsFile::Values values;
    // Changes since the last hand-over, already visible in values; a key mapped to nullopt is a
    // deletion.
    PrefsFile::Change pending;
    std::vector<std::function<void()>> after;
    bool syncWanted = false;
    bool unsynced = false;  // handed over since the last sync
    int changeDepth = 0;
    std::unique_ptr<PrefsFileWriter> writer;
};

// Never destroyed: the writer thread must not find its store gone during static teardown.
Store& S() {
    static Store* store = new Store;
    return *store;
}

void HandOver(Store& s, bool sync) {
    sync = sync || s.syncWanted;
    // While a Change is open nothing leaves, but a request for a sync is remembered for the
    // hand-over that follows it.
    if (s.changeDepth > 0) {
        s.syncWanted = sync;
        return;
    }
    // A batch with nothing in it still goes out when a sync is asked for and an earlier batch went
    // without one: after EndFrame has sent writes, a Sync submits once more, and a second Sync
    // returns here.
    if (s.pending.Empty() && s.after.empty() && (!sync || !s.unsynced)) return;
    if (s.writer) s.writer->Submit(std::move(s.pending), sync, std::move(s.after));
    s.unsynced = !sync;
    // A moved-from container has no promised contents, so both are reset before new writes gather.
    // Without a writer this simply drops the batch, as the map already holds its values.
    s.pending = {};
    s.after.clear();
    s.syncWanted = false;
}

template <typename T>
const T* Find(const std::string& key) {
    Store& s = S();
    auto it = s.values.find(key);
    // A key stored as another type gives null as well, so GetFloat on an int value returns the
    // default rather than converting.
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <typename T>
void Set(const std::string& key, T value) {
    Store& s = S();
    PrefsFile::Value v(std::move(value));
    // Copied here first because the next line moves v away. There is one entry per key, so of
    // several writes in a frame only the last reaches the file.
    s.pending.keys[key] = v;
    s.values[key] = std::move(v);
}

// Opens the file and deals with what a failed open leaves. Returns the open file, or null.
std::unique_ptr<PrefsFile> OpenFile(const std::string& path, PrefsFile::Values& values) {
    auto file = std::make_unique<PrefsFile>();
    PrefsFile::Result r = file->Open(path, values);
    if (r.failure == PrefsFile::Failure::Damaged) {
        std::string aside;
        PrefsFile::Result rebuilt = PrefsFile::ReplaceWith(path, values, aside);
        if (rebuilt.ok()) {
            Log::Error("PlayerPrefs: the store " + path + " is damaged (" + r.message +
                       "); rebuilt it from the " + std::to_string(values.size()) +
                       " values it held and moved the old file to " + aside);
            // values already holds what was rescued and has just been written to the new file, so
            // the rows read back go to a throwaway map.
            PrefsFile::Values reread;
            r = file->Open(path, reread);
        } else {
            Log::Error("PlayerPrefs: the store " + path + " is damaged (" + r.message +
                       ") and could not be rebuilt (" + rebuilt.message + "); running on an in-memory copy");
            return nullptr;
        }
    }
    // Tested on its own rather than as an else, so a rebuilt file that fails to reopen is judged
    // by the same checks.
    if (r.failure == PrefsFile::Failure::BadFile) {
        values.clear();
        std::string aside = PrefsFile::MoveAside(path);
        if (aside.empty()) {
            Log::Error("PlayerPrefs: the store " + path + " is unusable (" + r.message +
                       "); keeping it untouched and running on an in-memory profile");
            return nullptr;
        }
        Log::Error("PlayerPrefs: the store " + path + " is unusable (" + r.message + "); moved it to " +
                   aside + " and started a fresh profile");
        r = file->Open(path, values);
    }
    if (!r.ok()) {
        const char* why =
            r.failure == PrefsFile::Failure::Busy ? "it is locked by another program" : "it cannot be opened";
        Log::Error(
            "PlayerPrefs: could not use the store " + path + ": " + why + " (" + r.message +
            "); the file is left untouched and the run goes on an in-memory profile: nothing will be saved");
        return nullptr;
    }
    if (file->ReadOnly()) {
        Log::Error("PlayerPrefs: the store " + path +
                   " is read-only; running on an in-memory copy of its values: nothing will be saved");
        return nullptr;
    }
    return file;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    // Hands over and stops any earlier store first, and empties the map so its values cannot mix
    // with those of the new path.
    Close();
    Store& s = S();
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // A store not made yet holds nothing to read: the writer makes it on its own thread, so no frame
    // waits for the disk syncs a new file costs. A folder we may not write takes the path below, which
    // says so at once.
    struct stat st {};
    const std::string folder = parent.empty() ? "." : parent.string();
    // lstat does not follow links, so a dangling symlink counts as present and goes through
    // OpenFile. errno is read straight after the failed call, before access can change it.
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT && ::access(folder.c_str(), W_OK | X_OK) == 0) {
        s.writer = std::make_unique<PrefsFileWriter>(std::make_unique<PrefsFile>(), path, s.values, true);
        return true;
    }
    std::unique_ptr<PrefsFile> file = OpenFile(path, s.values);
    if (!file) return false;
    s.writer = std::make_unique<PrefsFileWriter>(std::move(file), path, s.values);
    return true;
}

void PlayerPrefs::Close() {
    Store& s = S();
    // A Change still open would make HandOver hold the last writes back, so the depth is dropped
    // first. Its destructor copes with finding 0.
    s.changeDepth = 0;
    HandOver(s, true);
    if (s.writer) {
        size_t left = s.writer->Stop(3s);
        if (left > 0) Log::Error("PlayerPrefs: closing with " + std::to_string(left) + " unsaved values");
        s.writer.reset();
    }
    s.values.clear();
    s.pending = {};
    s.after.clear();
    s.syncWanted = false;
}

bool PlayerPrefs::IsOpen() {
    return S().writer != nullptr;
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

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = S();
    if (s.values.erase(key) == 0) return;
    // Replaces any value set earlier in the same batch, so a set followed by a delete reaches the
    // file as a delete only.
    s.pending.keys[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    s.values.clear();
    PrefsFile::Change wipe;
    wipe.wipe = true;
    // Merging a wipe discards the keys gathered so far, and later writes are applied after it: set
    // a, DeleteAll, set b leaves a wipe plus b.
    s.pending.Merge(std::move(wipe));
}

void PlayerPrefs::EndFrame() {
    HandOver(S(), false);
}

void PlayerPrefs::Sync() {
    HandOver(S(), true);
}

bool PlayerPrefs::Save() {
    Store& s = S();
    int depth = s.changeDepth;
    // Lifts the hold of an open Change so its writes so far go out now, as a transaction apart
    // from the rest; the depth is put back so later writes are held again.
    s.changeDepth = 0;
    HandOver(s, false);
    s.changeDepth = depth;
    return s.writer && s.writer->Flush(3s);
}

void PlayerPrefs::AfterCommit(std::function<void()> fn) {
    Store& s = S();
    // Waits for the next hand-over and is enough to cause one even with no writes pending. fn runs
    // on the writer thread, so it must not call back into this unlocked store.
    if (s.writer) s.after.push_back(std::move(fn));
}

PlayerPrefs::Change::Change() {
    ++S().changeDepth;
}

PlayerPrefs::Change::~Change() {
    Store& s = S();
    // Close may have zeroed the depth while this Change was alive, and the guard keeps it from
    // going negative.
    if (s.changeDepth > 0) --s.changeDepth;
    // A level's result or a purchase is worth a sync of its own: once the writer has it in the file it
    // survives a power cut, not only a crash.
    if (s.changeDepth == 0) s.syncWanted = true;
}

}  // namespace platform
