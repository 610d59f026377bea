#include "engine/store/store_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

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
#if defined(RENAME_NOREPLACE)
    int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == ENOSYS) errno = EINVAL;
    return result;
#else
    // No such call here (a browser's file system): the caller's fallback does it.
    (void)from;
    (void)to;
    errno = EINVAL;
    return -1;
#endif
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
