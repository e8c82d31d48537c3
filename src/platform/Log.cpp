/*
 * Passes each message through WriteTo, which under one lock hands it to the live captures, then
 * stderr, then the log file. Captures take every level, stderr obeys the console switch and level,
 * and the file drops Debug lines while the console level is above Debug. A LogCapture stays
 * registered in the shared state for its whole lifetime, and its searches take the same lock.
 */
#include "platform/Log.h"
#include "platform/persist/AppendFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

namespace platform {
namespace {
struct LogState {
    std::recursive_mutex mutex;  // worker threads (watchdog, SDK callbacks) log too
    std::vector<LogCapture*> captures;
    std::string filePath;
    std::unique_ptr<std::ofstream> file;
    size_t written = 0;  // since the size was last looked at
    LogLevel consoleLevel = LogLevel::Info;
    bool console = true;
};
// Never destroyed: worker threads may still log while the program's statics are torn down.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Debug(const std::string& message) {
    Write(LogLevel::Debug, message);
}
void Log::Info(const std::string& message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(const std::string& message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, const std::string& message) {
    WriteTo(level, message, true);
}

void Log::Chatter(LogLevel level, const std::string& message) {
    WriteTo(level, message, false);
}

void Log::WriteTo(LogLevel level, const std::string& message, bool console) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) c->entries_.push_back({level, message});
    if (console && s.console && level >= s.consoleLevel)
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    // Depends on the level alone: switching the console off does not silence the file.
    if (level == LogLevel::Debug && s.consoleLevel > LogLevel::Debug) return;
    if (!s.filePath.empty()) {
        // Opens on the first line after SetFile or a rotation.
        if (!s.file) s.file = std::make_unique<std::ofstream>(s.filePath, std::ios::app);
        // A stream that failed to open stays in place and tests false, so the file is not tried
        // again until SetFile.
        if (s.file && *s.file) {
            *s.file << '[' << LevelName(level) << "] " << message << '\n';
            s.file->flush();
            // The log keeps its last few MB: past the limit it moves to game.log.1 and starts again.
            s.written += message.size() + 12;
            // The 12 bytes added per line cover the prefix and newline: "[warning] " with its
            // newline takes 11.
            if (s.written >= persist::kRotateBytes / 16) {
                s.written = 0;
                // Dropping the stream makes the next line open filePath afresh instead of writing
                // on into the moved file.
                if (persist::RotateIfFull(s.filePath)) s.file.reset();
            }
        }
    }
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Closes the old stream before the rotation below, which may concern the same path.
    s.file.reset();
    s.filePath = path;
    s.written = 0;
    if (!path.empty()) persist::RotateIfFull(path);
}
void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}
LogCapture::~LogCapture() {
    // Waits for a WriteTo on another thread, which may be adding to entries_ through the
    // registered pointer.
    std::lock_guard lock(State().mutex);
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(const std::string& fragment) const {
    return Count(fragment) > 0;
}
bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}
int LogCapture::Count(const std::string& fragment) const {
    std::lock_guard lock(State().mutex);
    // Counts lines, not occurrences: a line holding the fragment twice adds 1.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(fragment) != std::string::npos;
    }));
}

}  // namespace platform
