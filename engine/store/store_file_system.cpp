#include "engine/store/store_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

// The one-step no-replace rename: renameat2() in glibc from 2.28 and in Android's C library from
// API 30; elsewhere on Linux the system call itself. Android before API 30 gets neither: its
// system-call filter may kill a process for a call its C library did not have, so there (and on
// systems without the call, such as the browser's) the rename reports EINVAL and the store falls
// back to link() + unlink(), which refuses an existing name just the same.
#if defined(__ANDROID__)
#if __ANDROID_API__ >= 30
#define BW_RENAME_NOREPLACE_LIBC 1
#endif
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
#define BW_RENAME_NOREPLACE_LIBC 1
#elif defined(__linux__) && __has_include(<sys/syscall.h>)
#include <sys/syscall.h>
#if defined(SYS_renameat2)
#define BW_RENAME_NOREPLACE_SYSCALL 1
#endif
#endif

namespace engine {
namespace {

int renameWithoutReplacing(const char* from, const char* to) {
#if defined(BW_RENAME_NOREPLACE_LIBC)
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#elif defined(BW_RENAME_NOREPLACE_SYSCALL)
  constexpr unsigned kNoReplace = 1;  // RENAME_NOREPLACE of <linux/fs.h>
  return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, kNoReplace));
#else
  (void)from;
  (void)to;
  errno = EINVAL;
  return -1;
#endif
}

class SystemFileSystem final : public StoreFileSystem {
 public:
  int open(const std::string& path, int flags, mode_t mode) override {
    return ::open(path.c_str(), flags, mode);
  }
  ssize_t read(int fd, void* buffer, size_t size) override { return ::read(fd, buffer, size); }
  ssize_t write(int fd, const void* bytes, size_t size) override { return ::write(fd, bytes, size); }
  int fsync(int fd) override { return ::fsync(fd); }
  int close(int fd) override { return ::close(fd); }
  int fstat(int fd, struct stat& st) override { return ::fstat(fd, &st); }
  int stat(const std::string& path, struct stat& st) override { return ::stat(path.c_str(), &st); }
  int lstat(const std::string& path, struct stat& st) override { return ::lstat(path.c_str(), &st); }
  int mkdir(const std::string& path, mode_t mode) override { return ::mkdir(path.c_str(), mode); }
  int link(const std::string& from, const std::string& to) override {
    return ::link(from.c_str(), to.c_str());
  }
  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  int renameNoReplace(const std::string& from, const std::string& to) override {
    int result = renameWithoutReplacing(from.c_str(), to.c_str());
    // A kernel older than the call (3.15).
    if (result != 0 && errno == ENOSYS) errno = EINVAL;
    return result;
  }
  int unlink(const std::string& path) override { return ::unlink(path.c_str()); }
  int listFolder(const std::string& folder, std::vector<std::string>& names) override {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return -1;
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(dir);
    return 0;
  }
};

}  // namespace

StoreFileSystem& systemFileSystem() {
  static SystemFileSystem instance;
  return instance;
}

}  // namespace engine
