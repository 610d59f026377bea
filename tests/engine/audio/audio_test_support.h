// A temporary assets folder with generated WAVs (or any bytes), and a count of logged warnings.
#pragma once

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/asset_paths.h"
#include "engine/base/log.h"

namespace engine::test {

class TempAssets {
 public:
  TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-audio-XXXXXX").string();
    // mkdtemp fills in the X's inside `pattern` itself, so it needs a writable buffer. It returns
    // null on failure, and path_ then stays empty.
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~TempAssets() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  AssetPaths paths() const { return AssetPaths{.bundledDirs = {path_}}; }

  void writeBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
  }

  // A mono 16-bit PCM WAV: a sine of `hz` for `seconds`.
  void writeTone(const std::string& name, double seconds = 0.25, int rate = 44100, double hz = 440.0) {
    // A fraction of a frame is cut off: 0.25 s at 44100 gives 11025 frames.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i) {
      samples[i] = static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * hz * i / rate));
    }
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(path_ + "/" + name, std::ios::binary);
    // Writes the host's byte order, so the header is right on little-endian machines, as WAV
    // requires.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes a frame.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
  }

 private:
  std::string path_;
};

// Keeps every log line above Info from construction on, so it must exist before the engine whose
// start-up warnings a test counts.
class WarningCount {
 public:
  WarningCount() {
    resetLogOnce();
    // The sink holds `this`, so the destructor has to remove it before the object is gone.
    id_ = addLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Info) return;
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~WarningCount() { removeLogSink(id_); }
  size_t count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  std::string last() const {
    std::lock_guard lock(mutex_);
    return lines_.empty() ? "" : lines_.back();
  }

 private:
  int id_ = 0;
  // Guards lines_, as a line may be logged on another thread while a test reads; mutable so that
  // the const readers can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace engine::test
