/*
 * Maps a level number to one PNG path under the data folder and uses that path to save, find and
 * load the level's picture. setDataFolder comes first: until then the path is empty, and saving or
 * loading does nothing. Saving hands the frame to the shared picture writer, whose callback
 * removes the path from the set of reported pictures; a failed load adds it. That set has a mutex
 * because both threads touch it, while the folder string has none.
 */
#include "game/album.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/assets/image_codec.h"
#include "engine/assets/picture_writer.h"
#include "engine/base/log.h"
#include "engine/store/file_store.h"

namespace album {

namespace {

constexpr const char* kFolder = "album";

// Level 1 is at index 0. Too many names would not compile, but too few would leave null pointers
// at the end, so change the list together with kLevels.
constexpr std::array<const char*, kLevels> kLevelNames = {
    "The wedding card",       "Mehandi on the hand", "Mehandi on the feet",  "Making the haldi",
    "The haldi",            "The groom's spa",     "The bride's spa",      "Aiburobhat",
    "Nandimukh for the bride", "Nandimukh for the groom", "The groom dresses", "The bride's makeup",
    "The bride dresses",      "Bor boron",           "The groom's welcome",  "Subho drishti",
    "The wedding",            "The wedding night"};

std::string g_dataFolder;

// Paths whose unreadable picture has been reported; a new picture written there is reported
// again if it goes bad. Written by the writer's thread too.
std::mutex g_reportedMutex;
std::set<std::string> g_reported;

bool inRange(int level) { return level >= 1 && level <= kLevels; }

// Stays empty without a data folder; joining anyway would give "/album" at the root of the file
// system.
std::string albumFolder() { return g_dataFolder.empty() ? std::string() : g_dataFolder + "/" + kFolder; }

void forgetReport(const std::string& path) {
  std::lock_guard lock(g_reportedMutex);
  g_reported.erase(path);
}

bool reportOnce(const std::string& path) {
  std::lock_guard lock(g_reportedMutex);
  // insert() reports true only for a path not yet in the set, so test and marking are one step
  // under the lock.
  return g_reported.insert(path).second;
}

// Temporary files of writes a kill cut short; nothing else in the folder is touched.
void removeStrayTemporaries(const std::string& folder) {
  std::error_code ec;
  // With the error code, an album folder that does not exist yet gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.ends_with(".tmp") && entry.is_regular_file(ec))
      std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

void setDataFolder(const std::string& folder) {
  // Paths add their own slash, so trailing ones go: "/data//" becomes "/data", while a lone "/" is
  // kept.
  g_dataFolder = folder;
  while (g_dataFolder.size() > 1 && g_dataFolder.back() == '/') g_dataFolder.pop_back();
  // albumFolder() reads the folder just set, so the clean-up has to come after the assignment.
  if (!g_dataFolder.empty()) removeStrayTemporaries(albumFolder());
}

const std::string& dataFolder() { return g_dataFolder; }

std::string pictureName(int level) {
  if (!inRange(level)) return {};
  char name[32];
  std::snprintf(name, sizeof name, "%s/level-%02d.png", kFolder, level);
  return name;
}

std::string picturePath(int level) {
  if (!inRange(level) || g_dataFolder.empty()) return {};
  return g_dataFolder + "/" + pictureName(level);
}

void keepPicture(int level, engine::Image frame) {
  const std::string path = picturePath(level);
  if (path.empty() || frame.empty()) return;
  if (!engine::makeDirectories(albumFolder())) {
    engine::logWarningOnce("album folder", "album: cannot make the folder %s; no picture is kept",
                           albumFolder().c_str());
    return;
  }
  // The callback holds its own copy of the path because it can run after this function has
  // returned. A failed write leaves the report in place, so an old bad picture is not logged
  // again.
  engine::pictureWriter().write(std::move(frame), path, [path](bool written) {
    if (written) forgetReport(path);
  });
}

void waitForPictures() { engine::pictureWriter().waitIdle(); }

bool hasPicture(int level) {
  const std::string path = picturePath(level);
  struct stat st{};
  // A folder of that name does not count, but a symbolic link to a regular file does, since stat()
  // follows links.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<engine::Image> loadPicture(int level) {
  if (!hasPicture(level)) return std::nullopt;
  const std::string path = picturePath(level);
  std::string error;
  std::optional<engine::Image> image = engine::loadImageFile(path, &error);
  // A picture that decodes to nothing is treated as unreadable too; the log line has its own
  // reason for when the error text is empty.
  if (!image || image->empty()) {
    if (reportOnce(path))
      engine::logWarning("album: %s skipped (%s); the level's next completion replaces it",
                         pictureName(level).c_str(), error.empty() ? "empty picture" : error.c_str());
    return std::nullopt;
  }
  return image;
}

const char* levelName(int level) { return inRange(level) ? kLevelNames[static_cast<size_t>(level - 1)] : ""; }

}  // namespace album
