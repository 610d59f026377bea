// The few file-system calls the file store makes, behind one interface, so that a test can make
// any one of them fail (or a file system lack hard links) and check what the store leaves on disk.
//
// Every call behaves like the POSIX call of the same name: 0 or a count on success, -1 with errno
// set on failure. Paths are passed as they stand.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

class StoreFileSystem {
 public:
  virtual ~StoreFileSystem() = default;

  virtual int open(const std::string& path, int flags, mode_t mode) = 0;
  virtual ssize_t read(int fd, void* buffer, size_t size) = 0;
  virtual ssize_t write(int fd, const void* bytes, size_t size) = 0;
  virtual int fsync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int fstat(int fd, struct stat& st) = 0;
  virtual int stat(const std::string& path, struct stat& st) = 0;
  virtual int lstat(const std::string& path, struct stat& st) = 0;
  virtual int mkdir(const std::string& path, mode_t mode) = 0;
  virtual int link(const std::string& from, const std::string& to) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // rename() that fails with EEXIST instead of replacing `to`; EINVAL where the file system
  // cannot do that in one step.
  virtual int renameNoReplace(const std::string& from, const std::string& to) = 0;
  virtual int unlink(const std::string& path) = 0;
  // The names in `folder` ("." and ".." left out); -1 if it cannot be read.
  virtual int listFolder(const std::string& folder, std::vector<std::string>& names) = 0;
};

// The real file system. Lives for the whole process.
StoreFileSystem& systemFileSystem();

}  // namespace engine
