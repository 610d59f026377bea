/*
 * Replaces a file by filling a temporary sibling and renaming it over the target. A failure up to
 * the rename ends the write, and once the temporary file is open it is also unlinked.
 */
#include "engine/store/atomic_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool fail(std::string* error, const char* step, int code) {
  if (error) *error = std::string(step) + ": " + std::strerror(code);
  return false;
}

}  // namespace

// The name is fixed per path, so writes of one path must not overlap.
std::string atomicTempPath(const std::string& path) { return path + ".tmp"; }

bool writeFileAtomically(StoreFileSystem& fs, const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error) {
  const std::string temp = atomicTempPath(path);
  const int fd = fs.open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(error, "open", errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = fs.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved before close and unlink can change errno; a write of zero bytes sets none, so EIO
      // stands in and the loop cannot spin.
      const int code = n < 0 ? errno : EIO;
      fs.close(fd);
      fs.unlink(temp);
      return fail(error, "write", code);
    }
    done += static_cast<size_t>(n);
  }
  // Must precede the rename, or a crash could leave the new name on incomplete data.
  if (fs.fsync(fd) != 0) {
    const int code = errno;
    fs.close(fd);
    fs.unlink(temp);
    return fail(error, "fsync", code);
  }
  if (fs.close(fd) != 0) {
    const int code = errno;
    fs.unlink(temp);
    return fail(error, "close", code);
  }
  if (fs.rename(temp, path) != 0) {
    const int code = errno;
    fs.unlink(temp);
    return fail(error, "rename", code);
  }
  // The rename on the disk too. The new file is in place by now, so a folder that cannot be
  // synced does not make the write a failure.
  const int folder = fs.open(folderOf(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (folder >= 0) {
    fs.fsync(folder);
    fs.close(folder);
  }
  return true;
}

}  // namespace engine
