#include "engine/store/file_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"

namespace engine {
namespace {

// How many set-aside bad files are kept; older ones are removed so a file that keeps going bad
// cannot fill the disk.
constexpr size_t kMaxCorruptKept = 4;

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

enum class ReadStatus {
  Ok,
  Missing,
  Unreadable,  // the file system would not give the bytes: nothing is known of the file
  Refused,     // read, and not a store file (not a regular file, too large)
};

struct ReadResult {
  ReadStatus status = ReadStatus::Unreadable;
  std::string bytes;
  std::string error;  // unless Ok
};

std::string callFailed(const char* call) { return std::string(call) + ": " + std::strerror(errno); }

// Reads a whole regular file of at most kMaxStoreFileSize bytes.
ReadResult readWholeFile(StoreFileSystem& fs, const std::string& path) {
  ReadResult result;
  // O_NONBLOCK so that a FIFO in the file's place cannot hang the game; it is refused below.
  int fd = fs.open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (fd < 0) {
    if (errno == ENOENT) {
      result.status = ReadStatus::Missing;
    } else {
      result.error = callFailed("open");
    }
    return result;
  }
  struct stat st;
  if (fs.fstat(fd, st) != 0) {
    result.error = callFailed("fstat");
  } else if (!S_ISREG(st.st_mode)) {
    result.status = ReadStatus::Refused;
    result.error = "not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > kMaxStoreFileSize) {
    result.status = ReadStatus::Refused;
    result.error = "file too large";
  } else {
    // Read to the limit, not to st_size, so a file that grows meanwhile is still bounded.
    result.bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t used = 0;
    for (;;) {
      if (used == result.bytes.size()) {
        if (result.bytes.size() > kMaxStoreFileSize) break;
        result.bytes.resize(std::min(result.bytes.size() * 2, kMaxStoreFileSize + 1));
      }
      ssize_t n = fs.read(fd, result.bytes.data() + used, result.bytes.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = callFailed("read");
        break;
      }
      if (n == 0) break;
      used += static_cast<size_t>(n);
    }
    result.bytes.resize(used);
    if (result.error.empty()) {
      if (used > kMaxStoreFileSize) {
        result.status = ReadStatus::Refused;
        result.error = "file too large";
      } else {
        result.status = ReadStatus::Ok;
      }
    }
  }
  fs.close(fd);
  if (result.status != ReadStatus::Ok) result.bytes.clear();
  return result;
}

struct Generation {
  // Bad: read and failed its checks (corrupt); Unreadable: could not be read at all.
  enum class State { Missing, Good, Bad, Unreadable } state = State::Missing;
  StoreEntries entries;
  std::string error;
};

Generation readGeneration(StoreFileSystem& fs, const std::string& path) {
  Generation g;
  ReadResult read = readWholeFile(fs, path);
  if (read.status == ReadStatus::Missing) return g;
  if (read.status != ReadStatus::Ok) {
    g.state = read.status == ReadStatus::Unreadable ? Generation::State::Unreadable : Generation::State::Bad;
    g.error = read.error;
    return g;
  }
  StoreDecodeResult decoded = decodeStore(read.bytes, g.entries);
  g.state = decoded.ok ? Generation::State::Good : Generation::State::Bad;
  g.error = decoded.error;
  return g;
}

// The numbers K of "<fileName>.corrupt-K" in the folder, ascending.
std::vector<uint64_t> corruptNumbers(StoreFileSystem& fs, const std::string& folder,
                                     const std::string& fileName) {
  std::vector<uint64_t> numbers;
  std::vector<std::string> names;
  if (fs.listFolder(folder.empty() ? "." : folder, names) != 0) return numbers;
  const std::string prefix = fileName + ".corrupt-";
  for (std::string_view name : names) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    uint64_t k = 0;
    for (char c : digits) k = k * 10 + static_cast<uint64_t>(c - '0');
    numbers.push_back(k);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// rename() that never replaces an existing file.
int renameNoReplace(StoreFileSystem& fs, const std::string& from, const std::string& to) {
  if (fs.renameNoReplace(from, to) == 0) return 0;
  if (errno != EINVAL) return -1;
  // The file system has no RENAME_NOREPLACE; a hard link fails on an existing name too.
  if (fs.link(from, to) == 0) return fs.unlink(from);
  if (errno == EEXIST) return -1;
  struct stat st;
  if (fs.lstat(to, st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return fs.rename(from, to);
}

bool syncFolder(StoreFileSystem& fs, const std::string& folder, int& error) {
  int fd = fs.open(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = errno;
    return false;
  }
  bool ok = fs.fsync(fd) == 0;
  // Some file systems cannot sync a folder; that is no reason to call the flush failed.
  if (!ok && (errno == EINVAL || errno == EROFS || errno == ENOTSUP)) ok = true;
  error = ok ? 0 : errno;
  fs.close(fd);
  return ok;
}

}  // namespace

bool makeDirectories(const std::string& path) { return makeDirectories(systemFileSystem(), path); }

bool makeDirectories(StoreFileSystem& fs, const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    if (!partial.empty() && fs.mkdir(partial, 0755) != 0 && errno != EEXIST) {
      return false;
    }
    pos = next + 1;
  }
  struct stat st;
  return fs.stat(path, st) == 0 && S_ISDIR(st.st_mode);
}

std::string defaultDataFolder(const std::string& game) {
  std::string base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr && home[0] != '\0' ? home : "";
    if (homeDir.empty()) {
      if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        homeDir = pw->pw_dir;
      }
    }
    if (homeDir.empty()) homeDir = ".";
    base = joinPath(homeDir, ".local/share");
  }
  std::string folder = joinPath(base, game);
  if (!makeDirectories(folder)) {
    logWarning("store: cannot create the data folder %s: %s", folder.c_str(), std::strerror(errno));
  }
  return folder;
}

FileStore::FileStore(std::string folder, std::string fileName, StoreFileSystem& fs)
    : fs_(fs),
      folder_(std::move(folder)),
      fileName_(std::move(fileName)),
      currentPath_(joinPath(folder_, fileName_)),
      previousPath_(currentPath_ + ".prev"),
      tempPath_(currentPath_ + ".tmp") {
  if (!folder_.empty()) makeDirectories(fs_, folder_);  // a failure shows at the first flush
  load();
}

FileStore::~FileStore() { flush(); }

bool FileStore::getBoolForKey(const std::string& key, bool defaultValue) const {
  return entries_.getBool(key, defaultValue);
}
float FileStore::getFloatForKey(const std::string& key, float defaultValue) const {
  return entries_.getFloat(key, defaultValue);
}
void FileStore::setBoolForKey(const std::string& key, bool value) { entries_.setBool(key, value); }
void FileStore::setFloatForKey(const std::string& key, float value) { entries_.setFloat(key, value); }

void FileStore::load() {
  // A data folder that names a file (or a device) would otherwise show as an unreadable store
  // file inside it ("Not a directory"); say what is wrong with the folder itself.
  if (struct stat st; !folder_.empty() && fs_.stat(folder_, st) == 0 && !S_ISDIR(st.st_mode)) {
    startReadOnly(("the data folder " + folder_ + (S_ISREG(st.st_mode) ? " is a file" : " is not a folder") +
                   ", so no store can be kept in it")
                      .c_str(),
                  "every key reads its default meanwhile");
    return;
  }
  Generation current = readGeneration(fs_, currentPath_);
  if (current.state == Generation::State::Good) {
    entries_.reset(std::move(current.entries));
    loadOutcome_ = LoadOutcome::Current;
    currentIsGood_ = true;
    return;
  }
  if (current.state == Generation::State::Unreadable) {
    // It may hold the newest keys, so it must not be set aside nor replaced; the previous
    // generation only lends its keys to this session.
    Generation previous = readGeneration(fs_, previousPath_);
    std::string keys = "every key reads its default meanwhile";
    if (previous.state == Generation::State::Good) {
      entries_.reset(std::move(previous.entries));
      keys = "the keys read the previous generation from " + previousPath_ + " meanwhile";
    }
    startReadOnly(("cannot read " + currentPath_ + " (" + current.error + ")").c_str(), keys.c_str());
    return;
  }

  // The current file is unusable. A bad one is moved aside first, so that no later flush can
  // overwrite what someone may want to inspect.
  std::string currentNote;
  if (current.state == Generation::State::Bad) {
    std::string keptAs;
    if (setAside(currentPath_, keptAs) == 0) {
      currentNote = currentPath_ + " is corrupt (" + current.error + "); kept it as " + keptAs;
    } else {
      pendingAside_.push_back(currentPath_);
      currentNote = currentPath_ + " is corrupt (" + current.error + ") and could not be set aside";
    }
  } else {
    currentNote = currentPath_ + " is missing";
  }

  Generation previous = readGeneration(fs_, previousPath_);
  if (previous.state == Generation::State::Unreadable) {
    // Writing a current file now would let the next flush replace this one.
    startReadOnly((currentNote + ", and the previous generation " + previousPath_ + " cannot be read (" +
                   previous.error + ")")
                      .c_str(),
                  "every key reads its default meanwhile");
    return;
  }
  if (previous.state == Generation::State::Missing) {
    loadOutcome_ = current.state == Generation::State::Missing ? LoadOutcome::Fresh : LoadOutcome::Empty;
    if (loadOutcome_ == LoadOutcome::Empty) {
      logWarning("store: %s; there is no previous generation, so every key starts from its default",
                 currentNote.c_str());
    }
    return;
  }
  if (previous.state == Generation::State::Good) {
    entries_.reset(std::move(previous.entries));
    loadOutcome_ = LoadOutcome::Previous;
    mustWrite_ = true;
    logWarning("store: %s; restored the previous generation from %s", currentNote.c_str(),
               previousPath_.c_str());
    return;
  }
  std::string keptAs;
  std::string previousNote;
  if (setAside(previousPath_, keptAs) == 0) {
    previousNote = "kept it as " + keptAs;
  } else {
    pendingAside_.push_back(previousPath_);
    previousNote = "could not set it aside";
  }
  loadOutcome_ = LoadOutcome::Empty;
  logWarning(
      "store: %s; the previous generation %s is corrupt as well (%s), %s; every key starts "
      "from its default",
      currentNote.c_str(), previousPath_.c_str(), previous.error.c_str(), previousNote.c_str());
}

void FileStore::startReadOnly(const char* problem, const char* keys) {
  loadOutcome_ = LoadOutcome::Unreadable;
  readOnly_ = true;
  logError("store: %s; it is left as it is and nothing is saved until the next start; %s", problem, keys);
}

int FileStore::setAside(const std::string& path, std::string& keptAs) {
  std::vector<uint64_t> numbers = corruptNumbers(fs_, folder_, fileName_);
  uint64_t next = numbers.empty() ? 1 : numbers.back() + 1;
  int error = EEXIST;
  // A few tries in case another process takes the same number meanwhile.
  for (int attempt = 0; attempt < 8 && error == EEXIST; ++attempt) {
    keptAs = currentPath_ + ".corrupt-" + std::to_string(next);
    error = renameNoReplace(fs_, path, keptAs) == 0 ? 0 : errno;
    if (error == EEXIST) ++next;
  }
  if (error != 0) {
    keptAs.clear();
    return error;
  }
  numbers.push_back(next);
  for (size_t i = 0; i + kMaxCorruptKept < numbers.size(); ++i) {
    fs_.unlink(currentPath_ + ".corrupt-" + std::to_string(numbers[i]));
  }
  return 0;
}

bool FileStore::setAsidePending() {
  while (!pendingAside_.empty()) {
    std::string keptAs;
    int error = setAside(pendingAside_.back(), keptAs);
    if (error == ENOENT) {  // gone meanwhile: nothing left to protect
      pendingAside_.pop_back();
      continue;
    }
    if (error != 0) {
      reportFailure("keeping aside the corrupt file", pendingAside_.back(), error);
      return false;
    }
    logWarning("store: kept the corrupt file %s as %s", pendingAside_.back().c_str(), keptAs.c_str());
    pendingAside_.pop_back();
  }
  return true;
}

bool FileStore::flush() {
  std::lock_guard flushLock(flushMutex_);
  if (readOnly_) return false;  // said once, when loading
  uint64_t version = 0;
  StoreEntries snapshot = entries_.snapshot(version);
  if (version == flushedVersion_ && !mustWrite_) return true;

  if (!setAsidePending()) return false;
  if (!writeGeneration(encodeStore(snapshot))) return false;

  flushedVersion_ = version;
  mustWrite_ = false;
  lastFailure_.clear();
  return true;
}

bool FileStore::writeGeneration(const std::string& bytes) {
  // 1. The new generation, complete and on the disk, under a name no reader uses. Only this
  // store makes that name, as a regular file; anything else found there (a pipe, whose open
  // would wait for a reader for ever, a link, which would be written through to its target
  // outside the folder, a device) was planted, and goes first. O_NOFOLLOW and O_NONBLOCK keep
  // one planted after that from doing either, and the fstat below refuses it.
  if (struct stat st; fs_.lstat(tempPath_, st) == 0 && !S_ISREG(st.st_mode)) {
    if (fs_.unlink(tempPath_) == 0) {
      logWarning("store: removed %s, which was %s and not a file of the store's", tempPath_.c_str(),
                 S_ISLNK(st.st_mode) ? "a symbolic link" : S_ISFIFO(st.st_mode) ? "a pipe" : "no regular file");
    }
    // A folder cannot be unlinked: the open below fails and says so.
  }
  int fd = fs_.open(tempPath_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK,
                    0644);
  if (fd < 0) {
    reportFailure("creating", tempPath_, errno);
    return false;
  }
  struct stat opened {};
  if (fs_.fstat(fd, opened) != 0 || !S_ISREG(opened.st_mode)) {
    const int error = S_ISREG(opened.st_mode) ? errno : EINVAL;  // planted again between the two
    fs_.close(fd);
    reportFailure("creating", tempPath_, error);
    return false;
  }
  const char* step = nullptr;
  int error = 0;
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = fs_.write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      step = "writing";
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (step == nullptr && fs_.fsync(fd) != 0) {
    step = "syncing";
    error = errno;
  }
  if (fs_.close(fd) != 0 && step == nullptr) {
    step = "closing";
    error = errno;
  }
  if (step != nullptr) {
    fs_.unlink(tempPath_);
    reportFailure(step, tempPath_, error);
    return false;
  }

  // 2. The current generation becomes the previous one. With a hard link the current name stays
  // valid throughout; without links, rename leaves only N.prev until step 3, which load() reads.
  // N.prev is replaced only while N holds a good generation, so one of the two always does; N is
  // looked for first, in case something else removed it.
  if (currentIsGood_ && !currentOnDisk()) currentIsGood_ = false;
  if (currentIsGood_) {
    // If the old N.prev cannot be removed, link fails and rename replaces it atomically.
    fs_.unlink(previousPath_);
    if (fs_.link(currentPath_, previousPath_) != 0) {
      int e = fs_.rename(currentPath_, previousPath_) == 0 ? 0 : errno;
      // From here N may be gone, and a failed rename may have moved it all the same (a reply lost
      // on a network share), so what the next flush may remove is read from the disk.
      currentIsGood_ = currentOnDisk();
      if (e != 0) {
        fs_.unlink(tempPath_);
        reportFailure("keeping the previous generation", previousPath_, e);
        return false;
      }
    }
  }

  // 3. The new generation takes the current name in one atomic step.
  if (fs_.rename(tempPath_, currentPath_) != 0) {
    int e = errno;
    currentIsGood_ = currentOnDisk();
    fs_.unlink(tempPath_);
    reportFailure("renaming", tempPath_, e);
    return false;
  }
  currentIsGood_ = true;

  // 4. The renames themselves on the disk.
  if (!syncFolder(fs_, folder_, error)) {
    reportFailure("syncing the folder of", currentPath_, error);
    return false;
  }
  return true;
}

bool FileStore::currentOnDisk() {
  // N only ever appears by the rename of a complete, synced generation, so a regular file there
  // is a good one. If that cannot be told, it is taken for gone: N.prev is then kept.
  struct stat st;
  return fs_.lstat(currentPath_, st) == 0 && S_ISREG(st.st_mode);
}

void FileStore::reportFailure(const char* step, const std::string& path, int error) {
  std::string failure = std::string(step) + ":" + std::to_string(error);
  if (failure == lastFailure_) return;
  lastFailure_ = failure;
  logError("store: could not save: %s %s failed: %s; every value stays in memory", step, path.c_str(),
           std::strerror(error));
}

std::unique_ptr<FileStore> openFileStore(const std::string& folder, std::string fileName) {
  return std::make_unique<FileStore>(folder, std::move(fileName));
}

}  // namespace engine
