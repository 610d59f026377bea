// Writes a window session's input as an input script (see replay_script.h), one line per event,
// flushed as it goes: a session that ends by closing the window, or by a crash, keeps every line
// written so far.
#pragma once

#include <cstdio>
#include <string>

#include "engine/base/math.h"
#include "engine/events/touch.h"
#include "engine/replay/replay_script.h"

namespace engine {

class ReplayRecorder {
 public:
  ReplayRecorder() = default;
  ~ReplayRecorder() { close(); }
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Creates (truncates) the file and writes `header` as comment lines. Returns false and logs if
  // the file cannot be written.
  bool open(const std::string& path, const std::string& header);
  bool isOpen() const { return file_ != nullptr; }
  void close();

  // `time` is the simulated time of the frame the input is dispatched before; `designPoint` is in
  // design coordinates. Began/Moved/Ended/Cancelled become down/move/up/cancel. Times are written
  // rounded down to 0.1 ms (which selects the same frame, see ReplayRunner) and points rounded to
  // 0.01; both are clamped into a script's ranges (kMaxReplayTime, kMaxReplayCoordinate; a point
  // that is not a number becomes 0), so every line written parses back as written.
  void recordTouch(double time, TouchPhase phase, Vec2 designPoint);
  // Only keys a script can name are written (back, enter, space).
  void recordKeyReleased(double time, KeyCode key);
  // Any command, its time and point brought into range as above.
  void record(ReplayCommand command);

 private:
  void writeLine(const std::string& line);

  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace engine
