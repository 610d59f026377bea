/*
 * Carries a file call through to the real system unless a planned fault applies. An operation
 * first goes through begin(), which logs it, steps the one-shot countdown and looks through the
 * standing faults; perform() then runs or skips the real call and sets errno. open() and close()
 * keep the table that lets calls on a descriptor be matched by path. Nothing here locks, so the
 * shared log, counters and table expect one thread at a time.
 */
#include "tests/engine/store/fault_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine::test {

const char* opName(FaultyFileSystem::Op op) {
  using Op = FaultyFileSystem::Op;
  switch (op) {
    case Op::Open: return "open";
    case Op::Read: return "read";
    case Op::Write: return "write";
    case Op::Fsync: return "fsync";
    case Op::Close: return "close";
    case Op::Fstat: return "fstat";
    case Op::Stat: return "stat";
    case Op::Lstat: return "lstat";
    case Op::Mkdir: return "mkdir";
    case Op::Link: return "link";
    case Op::Rename: return "rename";
    case Op::RenameNoReplace: return "renameNoReplace";
    case Op::Unlink: return "unlink";
    case Op::List: return "list";
  }
  return "?";
}

// The countdown takes in calls of whatever kind: failCall(2, EIO) lets two calls pass and fails
// the third, be it a read or a rename. A second failCall() before then replaces the first.
void FaultyFileSystem::failCall(size_t index, int error, Failure how) {
  countdownArmed_ = true;
  countdown_ = index;
  countdownFault_ = {error, how};
}

void FaultyFileSystem::failEvery(Op op, const std::string& path, int error, Failure how) {
  standing_.push_back({op, path, {error, how}});
}

// The call log, the descriptor table and the no-links mode stay as they are. countdown_ may keep
// an old number, since failCall() sets it anew whenever it arms.
void FaultyFileSystem::clearFaults() {
  countdownArmed_ = false;
  standing_.clear();
  failures_ = 0;
}

FaultyFileSystem::Fault FaultyFileSystem::begin(Op op, const std::string& path, const std::string& to) {
  calls_.push_back({op, path, to});
  Fault fault;
  if (countdownArmed_) {
    if (countdown_ == 0) {
      countdownArmed_ = false;
      fault = countdownFault_;
    } else {
      --countdown_;
    }
  }
  for (const Standing& s : standing_) {
    // A countdown fault wins over a standing one, and among standing ones the first added wins.
    // Paths must match as text.
    if (fault.error == 0 && s.op == op && s.path == path) fault = s.fault;
  }
  if (fault.error != 0) ++failures_;
  return fault;
}

std::string FaultyFileSystem::pathOf(int fd) const {
  auto it = openPaths_.find(fd);
  // A descriptor not opened through this object has no entry and goes by its number, such as "fd
  // 7".
  return it == openPaths_.end() ? "fd " + std::to_string(fd) : it->second;
}

template <typename Result, typename Real>
Result FaultyFileSystem::perform(const Fault& fault, Real real) {
  if (fault.error == 0) return real();
  if (fault.how == Failure::DoneButReported) real();
  // Set after the real call, which may change errno itself. With DoneButReported the real result
  // is dropped but its effect stays: a read, for one, has moved the file offset.
  errno = fault.error;
  return -1;
}

int FaultyFileSystem::open(const std::string& path, int flags, mode_t mode) {
  Fault fault = begin(Op::Open, path);
  if (fault.error != 0 && fault.how == Failure::DoneButReported) {
    // An opened descriptor nobody hears of would only leak; an open that fails is refused.
    fault.how = Failure::Refused;
  }
  int fd = perform<int>(fault, [&] { return ::open(path.c_str(), flags, mode); });
  if (fd >= 0) openPaths_[fd] = path;
  return fd;
}

ssize_t FaultyFileSystem::read(int fd, void* buffer, size_t size) {
  return perform<ssize_t>(begin(Op::Read, pathOf(fd)), [&] { return ::read(fd, buffer, size); });
}

ssize_t FaultyFileSystem::write(int fd, const void* bytes, size_t size) {
  return perform<ssize_t>(begin(Op::Write, pathOf(fd)), [&] { return ::write(fd, bytes, size); });
}

int FaultyFileSystem::fsync(int fd) {
  return perform<int>(begin(Op::Fsync, pathOf(fd)), [&] { return ::fsync(fd); });
}

int FaultyFileSystem::close(int fd) {
  Fault fault = begin(Op::Close, pathOf(fd));
  // Forgotten before the real close, after which the system may give the same number to another
  // file.
  openPaths_.erase(fd);
  // Linux frees the descriptor even when close() reports an error, so it is always closed.
  int result = ::close(fd);
  if (fault.error == 0) return result;
  errno = fault.error;
  return -1;
}

int FaultyFileSystem::fstat(int fd, struct stat& st) {
  return perform<int>(begin(Op::Fstat, pathOf(fd)), [&] { return ::fstat(fd, &st); });
}

int FaultyFileSystem::stat(const std::string& path, struct stat& st) {
  return perform<int>(begin(Op::Stat, path), [&] { return ::stat(path.c_str(), &st); });
}

int FaultyFileSystem::lstat(const std::string& path, struct stat& st) {
  return perform<int>(begin(Op::Lstat, path), [&] { return ::lstat(path.c_str(), &st); });
}

int FaultyFileSystem::mkdir(const std::string& path, mode_t mode) {
  return perform<int>(begin(Op::Mkdir, path), [&] { return ::mkdir(path.c_str(), mode); });
}

int FaultyFileSystem::link(const std::string& from, const std::string& to) {
  Fault fault = begin(Op::Link, from, to);
  // This refusal belongs to the imitated file system and is no planned fault, so failures() does
  // not count it. A planned fault goes on to perform() with its own errno; there the inner -1
  // keeps the disk untouched even with DoneButReported.
  if (withoutLinks_ && fault.error == 0) {
    errno = EPERM;
    return -1;
  }
  return perform<int>(fault, [&] { return withoutLinks_ ? -1 : ::link(from.c_str(), to.c_str()); });
}

int FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  return perform<int>(begin(Op::Rename, from, to), [&] { return ::rename(from.c_str(), to.c_str()); });
}

int FaultyFileSystem::renameNoReplace(const std::string& from, const std::string& to) {
  Fault fault = begin(Op::RenameNoReplace, from, to);
  // Linux gives EINVAL when a file system does not support the no-replace flag, so the errno
  // differs from that of link().
  if (withoutLinks_ && fault.error == 0) {
    errno = EINVAL;
    return -1;
  }
  return perform<int>(fault, [&] { return withoutLinks_ ? -1 : systemFileSystem().renameNoReplace(from, to); });
}

int FaultyFileSystem::unlink(const std::string& path) {
  return perform<int>(begin(Op::Unlink, path), [&] { return ::unlink(path.c_str()); });
}

int FaultyFileSystem::listFolder(const std::string& folder, std::vector<std::string>& names) {
  return perform<int>(begin(Op::List, folder), [&] { return systemFileSystem().listFolder(folder, names); });
}

}  // namespace engine::test
