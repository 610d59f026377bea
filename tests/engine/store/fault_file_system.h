// A file system for the store tests: passes every call to the real one, records it, and makes the
// calls it is told to fail. It can also act like a file system without hard links (FAT, some
// network shares), where link() is refused and rename() cannot refuse to replace.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/store/store_file_system.h"

namespace engine::test {

class FaultyFileSystem final : public StoreFileSystem {
 public:
  enum class Op { Open, Read, Write, Fsync, Close, Fstat, Stat, Lstat, Mkdir, Link, Rename, RenameNoReplace, Unlink, List };

  // How a failing call fails.
  enum class Failure {
    Refused,          // nothing happens and -1 comes back
    DoneButReported,  // the call takes effect, yet -1 comes back (a lost reply, an I/O error after the fact)
  };

  struct Call {
    Op op;
    std::string path;  // for calls on a descriptor, the path it was opened with
    std::string to;    // link and rename: the new name
  };

  explicit FaultyFileSystem(bool withoutLinks = false) : withoutLinks_(withoutLinks) {}

  // The call `index` calls from now (0: the next one) fails with `error`.
  void failCall(size_t index, int error, Failure how = Failure::Refused);
  // Every later call of `op` on `path` fails with `error` until clearFaults().
  void failEvery(Op op, const std::string& path, int error, Failure how = Failure::Refused);
  void clearFaults();
  // How many calls have failed on purpose since the last clearFaults().
  size_t failures() const { return failures_; }

  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  int open(const std::string& path, int flags, mode_t mode) override;
  ssize_t read(int fd, void* buffer, size_t size) override;
  ssize_t write(int fd, const void* bytes, size_t size) override;
  int fsync(int fd) override;
  int close(int fd) override;
  int fstat(int fd, struct stat& st) override;
  int stat(const std::string& path, struct stat& st) override;
  int lstat(const std::string& path, struct stat& st) override;
  int mkdir(const std::string& path, mode_t mode) override;
  int link(const std::string& from, const std::string& to) override;
  int rename(const std::string& from, const std::string& to) override;
  int renameNoReplace(const std::string& from, const std::string& to) override;
  int unlink(const std::string& path) override;
  int listFolder(const std::string& folder, std::vector<std::string>& names) override;

 private:
  struct Fault {
    int error = 0;
    Failure how = Failure::Refused;
  };
  // Records the call; a fault that applies to it, if any (error 0: none).
  Fault begin(Op op, const std::string& path, const std::string& to = "");
  std::string pathOf(int fd) const;
  // Runs `real` as the fault says: not at all (Refused), or and then fails (DoneButReported).
  template <typename Result, typename Real>
  Result perform(const Fault& fault, Real real);

  bool withoutLinks_;
  std::vector<Call> calls_;
  std::map<int, std::string> openPaths_;
  bool countdownArmed_ = false;
  size_t countdown_ = 0;
  Fault countdownFault_;
  struct Standing {
    Op op;
    std::string path;
    Fault fault;
  };
  std::vector<Standing> standing_;
  size_t failures_ = 0;
};

const char* opName(FaultyFileSystem::Op op);

}  // namespace engine::test
