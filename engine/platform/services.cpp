/*
 * Finds the asset and data folders for a run, fills the director with the services that use them,
 * and takes these down again at the end. The asset search yields at most one bundled root, which
 * makeAssetPaths turns into lookup paths and a manifest list. installServices hands those paths to
 * the texture cache and the fallback audio engine, and puts the saved keys and the painted
 * pictures under one data folder. shutDownServices relies on the store and audio engine still
 * being installed.
 */
#include "engine/platform/services.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/assets/picture_disk_cache.h"
#include "engine/assets/picture_writer.h"
#include "engine/assets/texture_cache.h"
#include "engine/audio/null/null_audio.h"
#include "engine/base/log.h"
#include "engine/base/memory.h"
#include "engine/base/random.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/scene/director.h"
#include "engine/store/file_store.h"

#ifndef BW_ASSETS_DIR
#define BW_ASSETS_DIR ""
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// The error_code overload makes a missing or unreadable path count as false instead of throwing.
bool isDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// /proc/self/exe is Linux's link to the running program; where it cannot be read the result is
// empty, and the caller then skips the installed location.
fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// The manifests of one folder, then of its sub-folders, each level in name order.
void collectManifests(const fs::path& dir, std::vector<std::string>& out, int depth) {
  // The starting folder is depth 0, so folders up to eight levels below it are read. is_directory
  // follows symbolic links, so this limit also ends a loop of links.
  if (depth > 8) return;
  std::vector<fs::path> files, dirs;
  std::error_code ec;
  // A folder that cannot be opened gives nothing, and an error midway stops the loop but keeps the
  // entries gathered so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    std::error_code ec2;
    if (it->is_directory(ec2)) {
      dirs.push_back(p);
    } else if (it->is_regular_file(ec2)) {
      std::string name = p.filename().string();
      if (name.starts_with("manifest") && name.ends_with(".txt")) files.push_back(p);
    }
  }
  // Directory iteration has no specified order, so sorting keeps the manifest order the same on
  // every machine.
  std::sort(files.begin(), files.end());
  std::sort(dirs.begin(), dirs.end());
  for (const auto& f : files) out.push_back(f.string());
  for (const auto& d : dirs) collectManifests(d, out, depth + 1);
}

}  // namespace

std::vector<std::string> findBundledAssetDirs(const AppIdentity& app) {
  std::vector<fs::path> candidates;
  if (*BW_ASSETS_DIR) candidates.emplace_back(BW_ASSETS_DIR);
  fs::path exeDir = executableDir();
  if (!exeDir.empty()) candidates.push_back(exeDir / ".." / "share" / app.name / "assets");
  for (const auto& c : candidates)
    if (isDirectory(c)) return {fs::weakly_canonical(c).string()};
  return {};
}

std::vector<std::string> findManifests(const std::vector<std::string>& dirs) {
  std::vector<std::string> out;
  for (const auto& d : dirs) collectManifests(d, out, 0);
  return out;
}

AssetPaths makeAssetPaths(const LaunchOptions& options) {
  if (!options.assetsDir.empty() && !isDirectory(options.assetsDir)) {
    std::error_code ec;
    const bool exists = fs::exists(options.assetsDir, ec);
    logWarning("the assets folder %s %s; using the bundled assets", options.assetsDir.c_str(),
               exists ? "is not a folder" : "does not exist");
  }
  std::vector<std::string> roots = findBundledAssetDirs(options.app);
  if (roots.empty()) {
    logWarning(
        "no bundled assets folder found (looked in %s and next to the program); pictures are placeholders",
        BW_ASSETS_DIR);
    AssetPaths paths;
    paths.overrideDir = options.assetsDir;
    return paths;
  }
  // The bundled layout (pictures/, particles/, sounds/, the root; manifest.txt, manifests/*.txt),
  // then any other manifest file further down, such as particles/manifest.txt.
  AssetPaths paths = AssetPaths::standard(roots.front(), options.assetsDir);
  // The search walks the same root again and can meet manifests already listed; those keep their
  // earlier place. Paths are compared as text.
  for (const std::string& extra : findManifests(roots))
    if (std::find(paths.manifests.begin(), paths.manifests.end(), extra) == paths.manifests.end())
      paths.manifests.push_back(extra);
  return paths;
}

std::string resolveDataFolder(const LaunchOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  return defaultDataFolder(options.app.name);
}

void installServices(Director& director, const LaunchOptions& options, const AssetPaths& paths,
                     std::unique_ptr<AudioEngine> audio, std::unique_ptr<Renderer> renderer) {
  keepLargeBlocksApart();
  director.setRenderer(renderer ? std::move(renderer) : std::make_unique<cpu::CpuRenderer>());
  const std::string data = resolveDataFolder(options);
  auto cache = std::make_unique<TextureCache>(paths);
  // Placeholders are painted once per install: kept in the data folder's "pictures" folder.
  cache->setDiskCache(std::make_shared<PictureDiskCache>(std::filesystem::path(data) / "pictures"));
  director.setTextureCache(std::move(cache));
  director.setStore(openFileStore(data));
  director.setAudio(audio ? std::move(audio) : std::make_unique<NullAudioEngine>(paths));
  director.setFrameSize(
      {static_cast<float>(options.frameWidth()), static_cast<float>(options.frameHeight())});
  // Without a seed option the random source is left as it is.
  if (options.seed) seedRandom(*options.seed);
}

void shutDownServices(Director& director) {
  director.getStore().flush();
  // Pictures still being written reach the disk before the process ends.
  pictureWriter().waitIdle();
  director.getAudio().end();
  // Only the shared instance is destroyed here, and last, because the steps above still reach
  // their services through it; any other director stays with its owner.
  if (&director == Director::getInstance()) Director::resetInstance();
}

}  // namespace engine
