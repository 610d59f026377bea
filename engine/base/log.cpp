/*
 * Formats printf-style messages and hands each line to stderr and the registered sinks. The
 * variadic functions format first and then call logLine, which holds the one mutex while it writes
 * and calls the sinks. Sinks, once-keys and the stderr switch share that mutex, so a sink must not
 * call any function here.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, LogSink>> sinks;
  std::set<std::string> onceKeys;
  int nextId = 1;
  bool toStderr = true;
};

LogState& state() {
  // Built on first use, so logging also works during static initialisation of other files.
  static LogState s;
  return s;
}

std::string format(const char* fmt, va_list args) {
  va_list copy;
  // vsnprintf uses up its va_list, so measuring takes a copy and writing the original.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  // The extra byte is for the terminator, which lands on the string's own: "abc" gives n = 3 and a
  // limit of 4.
  std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  return out;
}

}  // namespace

void logLine(LogLevel level, std::string_view line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

// A macro because va_start must run in the variadic function itself; it expects a last parameter
// named fmt.
#define ENGINE_LOG_BODY(level)       \
  va_list args;                      \
  va_start(args, fmt);               \
  std::string line = format(fmt, args); \
  va_end(args);                      \
  logLine(level, line)

void log(const char* fmt, ...) { ENGINE_LOG_BODY(LogLevel::Info); }
void logWarning(const char* fmt, ...) { ENGINE_LOG_BODY(LogLevel::Warning); }
void logError(const char* fmt, ...) { ENGINE_LOG_BODY(LogLevel::Error); }

void logWarningOnce(const std::string& key, const char* fmt, ...) {
  {
    // The inner block releases the lock before logLine takes it again, as std::mutex is not
    // recursive.
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.onceKeys.insert(key).second) return;
  }
  ENGINE_LOG_BODY(LogLevel::Warning);
}

#undef ENGINE_LOG_BODY

int addLogSink(LogSink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Ids are not reused after removal, so removing an old id cannot hit a newer sink.
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void removeLogSink(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void setLogToStderr(bool enabled) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

void resetLogOnce() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.onceKeys.clear();
}

}  // namespace engine
