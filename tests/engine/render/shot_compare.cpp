// shot_compare DIR_A DIR_B: every PNG below DIR_A against the one of the same path below DIR_B
// (picture_diff.h says what passes). Prints a line per picture that fails and a summary; exit
// status 0 when every picture passed and both folders hold the same pictures, 1 otherwise, 2 for
// bad arguments.
#include <cstdio>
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
  if (argc != 3 || !fs::is_directory(argv[1]) || !fs::is_directory(argv[2])) {
    std::fprintf(stderr, "usage: shot_compare DIR_A DIR_B (two folders of PNG pictures)\n");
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
    const picture_diff::Result r = picture_diff::compare(*pa, *pb);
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
