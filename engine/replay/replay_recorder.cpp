/*
 * Turns input events into script lines and flushes each one to disk. Touches and keys first become
 * a ReplayCommand, record() brings its numbers into range, and writeLine() writes the formatted
 * text. With no file open, which is also the state after a write error, lines are dropped, so
 * callers need not test isOpen() first.
 */
#include "engine/replay/replay_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/replay/replay_script.h"

namespace engine {

bool ReplayRecorder::open(const std::string& path, const std::string& header) {
  close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    logError("cannot record the input to %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  path_ = path;
  size_t start = 0;
  // A header that ends in a newline gives one last empty comment line; an empty header gives none.
  while (start <= header.size() && !header.empty()) {
    size_t end = header.find('\n', start);
    if (end == std::string::npos) end = header.size();
    writeLine("# " + header.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

void ReplayRecorder::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void ReplayRecorder::writeLine(const std::string& line) {
  if (!file_) return;
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) < 0 || std::fflush(file_) != 0) {
    logError("cannot record the input to %s: %s; recording stops", path_.c_str(), std::strerror(errno));
    close();
  }
}

namespace {

float clampCoordinate(float v) {
  // NaN compares false with both limits, so clamp would pass it on.
  if (std::isnan(v)) return 0.0f;
  const double rounded = std::round(static_cast<double>(std::clamp(v, -kMaxReplayCoordinate, kMaxReplayCoordinate)) * 100.0) / 100.0;
  // Clamps again so that rounding to hundredths and back to float cannot leave the range.
  return std::clamp(static_cast<float>(rounded), -kMaxReplayCoordinate, kMaxReplayCoordinate);
}

}  // namespace

void ReplayRecorder::record(ReplayCommand c) {
  const double time = std::isnan(c.time) ? 0.0 : std::clamp(c.time, 0.0, kMaxReplayTime);
  // Rounds down, so 1.23456 becomes 1.2345. The 1e-7 keeps a time that is a whole multiple of 0.1
  // ms, but is stored a hair below it, from dropping a full step.
  c.time = std::floor(time * 1e4 + 1e-7) / 1e4;
  c.point = {clampCoordinate(c.point.x), clampCoordinate(c.point.y)};
  writeLine(formatReplayCommand(c));
}

void ReplayRecorder::recordTouch(double time, TouchPhase phase, Vec2 designPoint) {
  ReplayCommand c;
  c.time = time;
  c.point = designPoint;
  c.kind = phase == TouchPhase::Began   ? ReplayCommand::Kind::Down
           : phase == TouchPhase::Moved ? ReplayCommand::Kind::Move
           : phase == TouchPhase::Ended ? ReplayCommand::Kind::Up
                                        : ReplayCommand::Kind::Cancel;
  record(c);
}

void ReplayRecorder::recordKeyReleased(double time, KeyCode key) {
  if (!replayKeyName(key)) return;
  ReplayCommand c;
  c.kind = ReplayCommand::Kind::Key;
  c.time = time;
  c.key = key;
  record(c);
}

}  // namespace engine
