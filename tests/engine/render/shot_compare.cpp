// shot_compare [--subpixel-bits N] DIR_A DIR_B: every PNG below DIR_A against the one of the same
// path below DIR_B (picture_diff.h says what passes; with N below 8, one of the pictures comes from
// a rasteriser of that sub-pixel precision: picture_diff::kCoarseSubpixel). Prints a line per
// picture that fails and a summary; exit status 0 when every picture passed and both folders hold
// the same pictures, 1 otherwise, 2 for bad arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/image_codec.h"
#include "tests/engine/render/picture_diff.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> pictures(const fs::path& root) {
  std::set<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".png")
      out.insert(fs::relative(it->path(), root).generic_string());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  picture_diff::Limits limits;
  int subpixelBits = 8;
  if (argc == 5 && std::string(argv[1]) == "--subpixel-bits") {
    char* end = nullptr;
    const long bits = std::strtol(argv[2], &end, 10);
    if (!end || *end || bits < 1 || bits > 16) {
      std::fprintf(stderr, "shot_compare: --subpixel-bits takes a number of bits (4 for SwiftShader), not '%s'\n",
                   argv[2]);
      return 2;
    }
    subpixelBits = static_cast<int>(bits);
    argv += 2;
    argc -= 2;
  }
  if (subpixelBits < 8) limits = picture_diff::kCoarseSubpixel;
  if (argc != 3 || !fs::is_directory(argv[1]) || !fs::is_directory(argv[2])) {
    std::fprintf(stderr, "usage: shot_compare [--subpixel-bits N] DIR_A DIR_B (two folders of PNG pictures)\n");
    return 2;
  }
  const fs::path a = argv[1], b = argv[2];
  const std::set<std::string> inA = pictures(a), inB = pictures(b);
  int failed = 0, compared = 0, worstMax = 0;
  double worstOutliers = 0;
  for (const std::string& name : inA)
    if (!inB.count(name)) {
      std::printf("%s: only in %s\n", name.c_str(), a.c_str());
      ++failed;
    }
  for (const std::string& name : inB)
    if (!inA.count(name)) {
      std::printf("%s: only in %s\n", name.c_str(), b.c_str());
      ++failed;
    }
  for (const std::string& name : inA) {
    if (!inB.count(name)) continue;
    std::string error;
    auto pa = engine::loadImageFile((a / name).string(), &error);
    auto pb = engine::loadImageFile((b / name).string(), &error);
    if (!pa || !pb) {
      std::printf("%s: cannot read (%s)\n", name.c_str(), error.c_str());
      ++failed;
      continue;
    }
    ++compared;
    const picture_diff::Result r = picture_diff::compare(*pa, *pb, limits);
    worstMax = std::max(worstMax, r.maxDifference);
    if (r.pixels) worstOutliers = std::max(worstOutliers, 100.0 * static_cast<double>(r.outliers) / static_cast<double>(r.pixels));
    if (!r.passed()) {
      std::printf("%s: differs: %s\n", name.c_str(), r.describe().c_str());
      ++failed;
    } else if (std::getenv("SHOT_COMPARE_VERBOSE")) {
      std::printf("%s: %s\n", name.c_str(), r.describe().c_str());
    }
  }
  std::printf("%d pictures compared, %d failed; largest channel difference %d, most pixels beyond the tolerance %.3f%%\n",
              compared, failed, worstMax, worstOutliers);
  return failed == 0 && compared > 0 ? 0 : 1;
}
