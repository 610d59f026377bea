#include "engine/assets/asset_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool AssetPaths::isSafeName(const std::string& file) {
  if (file.empty() || file.find('\0') != std::string::npos) return false;
  fs::path path(file);
  if (path.is_absolute() || path.has_root_path()) return false;
  for (const fs::path& part : path)
    if (part == "..") return false;
  return true;
}

std::optional<std::string> AssetPaths::resolve(const std::string& file) const {
  if (!isSafeName(file)) return std::nullopt;
  auto tryDir = [&](const std::string& dir) -> std::optional<std::string> {
    if (dir.empty()) return std::nullopt;
    fs::path candidate = fs::path(dir) / file;
    std::error_code ec;
    // Follows symbolic links: a link to a regular file counts, a folder or a device does not.
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
    return std::nullopt;
  };
  if (auto found = tryDir(overrideDir)) return found;
  for (const std::string& dir : bundledDirs)
    if (auto found = tryDir(dir)) return found;
  return std::nullopt;
}

namespace {

// Files named manifest*.txt in `dir` (every *.txt in a folder named "manifests") in name order,
// then those of its sub-folders, each in name order, at most a few levels deep.
void collectManifests(const fs::path& dir, std::vector<std::string>& out, int depth) {
  if (depth > 8) return;
  const bool manifestFolder = depth > 0 && dir.filename() == "manifests";
  std::vector<fs::path> files, dirs;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    const std::string name = it->path().filename().string();
    if (it->is_directory(entryError))
      dirs.push_back(it->path());
    else if (it->is_regular_file(entryError) && name.ends_with(".txt") &&
             (manifestFolder || name.starts_with("manifest")))
      files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  std::sort(dirs.begin(), dirs.end());
  for (const fs::path& f : files) out.push_back(f.string());
  for (const fs::path& d : dirs) collectManifests(d, out, depth + 1);
}

}  // namespace

AssetPaths AssetPaths::standard(const std::string& root, const std::string& overrideDir) {
  AssetPaths paths;
  paths.overrideDir = overrideDir;
  const fs::path base(root);
  for (const char* sub : {"pictures", "particles", "sounds"})
    paths.bundledDirs.push_back((base / sub).string());
  paths.bundledDirs.push_back(base.string());
  collectManifests(base, paths.manifests, 0);
  return paths;
}

}  // namespace engine
