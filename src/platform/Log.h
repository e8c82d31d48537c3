#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace platform {

// Debug is the step-by-step narration of a component at work: captured for tests, kept off the console
// and the log file unless the console level is lowered to it.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine's log: stderr plus an optional log file. Tests install a capture to assert on messages.
class Log {
public:
    static void Debug(const std::string& message);
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogLevel level, const std::string& message);
    // SDK chatter: kept in the log file (and captures) at its level, never on the console, so a play
    // run's console shows the game's own lines.
    static void Chatter(LogLevel level, const std::string& message);

    // Where the log file goes (empty: none). Opened lazily, appended to.
    static void SetFile(const std::string& path);
    // Messages below this level are not printed to stderr (they are still captured).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

private:
    static void WriteTo(LogLevel level, const std::string& message, bool console);
};

// Collects every log line written while it is alive. Nested captures all see the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

// Builds a message from pieces: Log::Info(Str("Pro :", 0.5)).
template <typename... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

}  // namespace platform
