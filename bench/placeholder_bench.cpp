// placeholder_bench: the time to paint every picture of the bundled manifests as a placeholder,
// by kind and by manifest file (about a scene's worth of pictures each), with the slowest ones. Run from the
// repository (or pass the assets folder):
//
//   build-bench/bench/placeholder_bench [assets] [--repeat N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "art/placeholder_art.h"
#include "engine/assets/manifest.h"
#include "engine/assets/placeholder.h"

namespace {

struct Timed {
  std::string name;
  double ms = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = "assets";
  int repeat = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
      repeat = std::max(1, std::atoi(argv[++i]));
    else
      assets = argv[i];
  }
  // The manifests the game reads: manifest*.txt in the folder, then those of its sub-folders.
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets, ec)) {
    const auto& path = entry.path();
    const bool top = path.parent_path() == assets;
    if (path.extension() == ".txt" && (!top || path.filename().string().starts_with("manifest")))
      files.push_back(path);
  }
  if (files.empty()) {
    std::fprintf(stderr, "no manifest found in %s\n", assets.c_str());
    return 2;
  }
  std::sort(files.begin(), files.end());
  engine::AssetManifest manifest;
  for (const auto& file : files) manifest.loadFile(file);
  art::registerPlaceholderArt();
  engine::paintPlaceholder("warm-up.png", 64, 64, "card");  // the font's first load

  std::map<std::string, std::pair<int, double>> byKind, byFile;  // pictures, best total ms
  std::map<std::string, std::string> fileOf;
  for (const auto& file : files) {
    engine::AssetManifest one;
    one.loadFile(file);
    for (const auto& [name, row] : one.entries())
      fileOf[name] = std::filesystem::relative(file, assets).string();
  }
  std::vector<Timed> pictures;
  double total = 0;
  for (const auto& [name, row] : manifest.entries()) {
    double best = 1e30;
    for (int r = 0; r < repeat; ++r) {
      const auto start = std::chrono::steady_clock::now();
      const engine::Image image = engine::paintPlaceholder(name, row.width, row.height, row.kind);
      best = std::min(
          best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    for (auto* group : {&byKind[row.kind], &byFile[fileOf[name]]}) ++group->first, group->second += best;
    pictures.push_back(
        {name + " " + std::to_string(row.width) + "x" + std::to_string(row.height) + " " + row.kind, best});
    total += best;
  }
  std::printf("%-12s %8s %10s\n", "kind", "pictures", "ms");
  for (const auto& [kind, figures] : byKind)
    std::printf("%-12s %8d %10.2f\n", kind.c_str(), figures.first, figures.second);
  std::printf("%-12s %8zu %10.2f  (best of %d)\n", "all", pictures.size(), total, repeat);
  std::printf("\n%-28s %8s %10s\n", "manifest", "pictures", "ms");
  for (const auto& [file, figures] : byFile)
    std::printf("%-28s %8d %10.2f\n", file.c_str(), figures.first, figures.second);
  std::sort(pictures.begin(), pictures.end(), [](const Timed& a, const Timed& b) { return a.ms > b.ms; });
  std::printf("slowest:\n");
  for (size_t i = 0; i < std::min<size_t>(5, pictures.size()); ++i)
    std::printf("  %6.2f ms  %s\n", pictures[i].ms, pictures[i].name.c_str());
  return 0;
}
