// Where asset files are looked for: an optional override folder (real art dropped in), then the
// bundled folders, in order. Every loader (pictures, sounds, particle files) resolves names here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AssetPaths {
  std::string overrideDir;               // empty: none
  std::vector<std::string> bundledDirs;  // searched in order after the override
  std::vector<std::string> manifests;    // manifest files (picture names and sizes)

  // The full path of the first existing regular file named `file`, or nothing. Names may contain
  // sub-folders but never leave the searched folders: absolute names and ".." parts find nothing.
  std::optional<std::string> resolve(const std::string& file) const;

  // Whether `file` is a name resolve() would look up at all: not empty, relative, no ".." part,
  // no NUL byte.
  static bool isSafeName(const std::string& file);

  // The bundled layout of an assets folder `root` (see assets/README.md), `overrideDir` first:
  //   bundledDirs = root/pictures, root/particles, root/sounds, root
  //   manifests   = files named manifest*.txt in root, then in its sub-folders (recursively),
  //                 each folder's files in name order; in a sub-folder named "manifests" every
  //                 *.txt file counts
  // Folders that do not exist are kept; they find nothing.
  static AssetPaths standard(const std::string& root, const std::string& overrideDir = {});
};

}  // namespace engine
