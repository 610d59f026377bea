// Temporary folders, whole-file helpers and log capture for the store tests.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine::test {

// Gives a test a scratch directory removed at scope exit, helpers that move a file's bytes in and
// out unchanged, and a log sink, registered for the capture's lifetime, that keeps non-Info lines
// under a mutex.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-store-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    // mkdtemp fills in the X's inside pattern and returns that same buffer, so the name is copied
    // before pattern goes away.
    if (made != nullptr) path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    // Restores owner access to the top directory, so a test that made it read-only can still have
    // it emptied; ec keeps the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string readFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Collects warnings and errors while alive.
class LogCapture {
 public:
  LogCapture() {
    resetLogOnce();
    id_ = addLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Info) return;
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~LogCapture() { removeLogSink(id_); }

  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Takes the lock through lines(), so it must not be called with mutex_ held.
  size_t count() const { return lines().size(); }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  int id_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace engine::test
