// The engine's log: printf-style lines, written to stderr and to any sinks that listen (the
// replay runner's `expect log`, tests). Thread-safe; a sink is called with the lock held, so it
// must not log itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// printf-style; the line gets no prefix of the level for Info (the game's own debug lines are
// written exactly as formatted) and "warning: " / "error: " for the others.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(LogLevel level, std::string_view line);

using LogSink = std::function<void(LogLevel, std::string_view line)>;
// Returns an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Whether lines also go to stderr (on by default; tests may turn it off to keep output short).
void setLogToStderr(bool enabled);

// Logs a warning once per key for the life of the process (missing files, bad assets).
void logWarningOnce(const std::string& key, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Forgets the keys seen by logWarningOnce (tests).
void resetLogOnce();

}  // namespace engine
