#include "platform/PlayerPrefs.h"

#include <filesystem>
#include <set>

#include "platform/Log.h"
#include "platform/PrefsFile.h"

namespace platform {
namespace {

// Every value lives in the map; the file only ever receives writes. Keys whose write failed wait in
// `unsaved` and go out with the next write that succeeds, or on Save or Close.
struct Store {
    PrefsFile::Values values;
    PrefsFile file;
    std::set<std::string> unsaved;
    bool unsavedDeleteAll = false;
};

Store& S() {
    static Store store;
    return store;
}

// Writes one key's current state (value or absence) to the file.
bool Persist(Store& s, const std::string& key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? s.file.Remove(key) : s.file.Write(key, it->second);
}

void FlushUnsaved(Store& s) {
    if (!s.file.IsOpen()) return;
    if (s.unsavedDeleteAll) {
        if (!s.file.RemoveAll()) return;
        s.unsavedDeleteAll = false;
    }
    for (auto it = s.unsaved.begin(); it != s.unsaved.end();) {
        if (!Persist(s, *it)) return;
        it = s.unsaved.erase(it);
    }
}

void Commit(const std::string& key) {
    Store& s = S();
    if (!s.file.IsOpen()) return;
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
    S().values[key] = PrefsFile::Value(std::move(value));
    Commit(key);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    Store& s = S();
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    PrefsFile::OpenResult r = s.file.Open(path, s.values);
    if (r.failure == PrefsFile::Failure::BadFile) {
        s.values.clear();
        std::string aside = PrefsFile::MoveAside(path);
        if (aside.empty()) {
            Log::Error("PlayerPrefs: the store " + path + " is unusable (" + r.message +
                       "); keeping it untouched and running on an in-memory profile");
            return false;
        }
        Log::Error("PlayerPrefs: the store " + path + " is unusable (" + r.message + "); moved it to " +
                   aside + " and started a fresh profile");
        r = s.file.Open(path, s.values);
    }
    if (r.failure != PrefsFile::Failure::None) {
        Log::Error("PlayerPrefs: could not open the store " + path + " (" + r.message +
                   "); running on an in-memory profile");
        s.values.clear();
        return false;
    }
    return true;
}

void PlayerPrefs::Close() {
    Store& s = S();
    FlushUnsaved(s);
    if (s.file.IsOpen() && (!s.unsaved.empty() || s.unsavedDeleteAll))
        Log::Error("PlayerPrefs: closing with " + std::to_string(s.unsaved.size()) + " unsaved values");
    s.file.Close();
    s.values.clear();
    s.unsaved.clear();
    s.unsavedDeleteAll = false;
}

bool PlayerPrefs::IsOpen() {
    return S().file.IsOpen();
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
    if (s.file.IsOpen() && !s.file.RemoveAll()) s.unsavedDeleteAll = true;
}

}  // namespace platform
