/*
 * Finds the user's pictures folder and puts a copy of a picture into it, or hands the picture over
 * as a download. The folder search falls from the environment to the user-dirs file and then to a
 * default under the home folder. Saving reads the whole source into memory before it makes the
 * folder, so an unreadable source leaves nothing behind, and then tries numbered names until one
 * can be created.
 */
#include "bridge/picture_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/user_download.h"
#include "engine/store/file_store.h"

namespace bridge {

namespace {

constexpr const char* kPrefix = "wedding-album-";
// Enough for any album; past it the folder is taken for unusable.
constexpr int kMaxNumber = 9999;

std::string fileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: "$HOME/..." or an absolute path, in
// double quotes; "" when the file has no such line.
std::string picturesLine(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) continue;
      // With a home of /home/u, "$HOME/Images" becomes /home/u/Images: the five characters of
      // $HOME are cut off and the rest is kept.
      value = home + value.substr(5);
    }
    // A relative or empty value is passed over, and the search goes on with the later lines.
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

bool writeAll(int fd, const std::vector<char>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write() may take fewer bytes than asked, so each round resumes at done: 100 bytes taken as
    // 60 and then 40 need two rounds.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string userPicturesFolder(const engine::EnvLookup& env) {
  if (auto dir = env("XDG_PICTURES_DIR"); dir && dir->front() == '/') return *dir;
  const std::string home = env("HOME").value_or("");
  std::string config;
  if (auto dir = env("XDG_CONFIG_HOME"); dir && dir->front() == '/')
    config = *dir;
  else if (!home.empty())
    config = home + "/.config";
  if (!config.empty()) {
    std::string fromFile = picturesLine(config + "/user-dirs.dirs", home);
    if (!fromFile.empty()) return fromFile;
  }
  return home.empty() ? std::string() : home + "/Pictures";
}

std::string savePictureCopy(const std::string& source, const std::string& folder) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    engine::logWarning("share: cannot read %s; nothing saved", source.c_str());
    return {};
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (folder.empty() || !engine::makeDirectories(folder)) {
    engine::logWarning("share: no pictures folder to save into (%s)", folder.empty() ? "none known" : folder.c_str());
    return {};
  }
  const std::string name = fileName(source);
  const size_t dot = name.rfind('.');
  // The last dot splits the name: photo.v2.png gives photo.v2 and .png, so its second copy ends in
  // photo.v2-2.png.
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  for (int number = 1; number <= kMaxNumber; ++number) {
    const std::string path = folder + "/" + kPrefix +
                             (number == 1 ? name : stem + "-" + std::to_string(number) + ext);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      // Only a taken name is worth another number; a missing permission, for one, would stop the
      // next name too.
      if (errno == EEXIST) continue;
      engine::logWarning("share: cannot create %s: %s", path.c_str(), std::strerror(errno));
      return {};
    }
    // fsync brings out write errors the system has held back so far, while the copy can still be
    // removed.
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close() may overwrite errno, so the reason for a failed write or fsync is kept first.
    // close() also leads the test below, so the descriptor is released whether or not the write
    // succeeded.
    const int code = errno;
    if (::close(fd) != 0 || !ok) {
      // A half-written copy is ours alone (made exclusively): it goes.
      ::unlink(path.c_str());
      engine::logWarning("share: cannot write %s: %s", path.c_str(), std::strerror(ok ? errno : code));
      return {};
    }
    return path;
  }
  engine::logWarning("share: %s holds %d copies of %s already; nothing saved", folder.c_str(), kMaxNumber,
                     name.c_str());
  return {};
}

std::string pictureCopyName(const std::string& source) { return kPrefix + fileName(source); }

std::string downloadPictureCopy(const std::string& source) {
  // A platform without downloads is no failure, so this return logs nothing.
  if (!engine::canOfferDownloads()) return {};
  const std::string name = pictureCopyName(source);
  if (!engine::offerDownload(source, name)) {
    engine::logWarning("share: %s could not be offered as a download; nothing saved", source.c_str());
    return {};
  }
  return name;
}

}  // namespace bridge
