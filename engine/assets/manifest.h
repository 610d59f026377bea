// The asset manifest: the pictures the game loads that may be absent from the asset folders,
// with the size and look of the placeholder drawn for each. The file format is described at the
// top of assets/manifest.txt:
//
//   # comment                                  (also after whitespace at the end of a row)
//   NAME WIDTHxHEIGHT [KIND]
//   HM_Bg1.jpg 1024x768 background
//   MV_panelItem_{1..12}_{1..10}.png 120x120   (brace ranges and {a,b} lists, all combinations)
//   "level bg.jpg" 1024x768 background          (a name with blanks in double quotes)
//
// KIND is a word (letters, digits, '_' and '-'; card when left out): one of the kinds the engine
// paints (see placeholder.h) or one the program registers a painter for. Which it is, is only
// asked when the picture is painted. A bad row logs one warning naming the file and line and is
// skipped; a later row for the same name replaces the earlier one, also across files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct ManifestEntry {
  int width = 0;
  int height = 0;
  std::string kind = "card";  // the placeholder look, a KIND word
};

// Expands every brace group of `pattern`: {A..B} counts from integer A to B (either way; a bound
// written with a leading zero pads every number to the longer bound's width) and {x,y,z} lists
// alternatives. Several groups give every combination, leftmost slowest. Returns nothing and
// sets *error for unbalanced or nested braces, an empty group, more than kMaxExpandedNames names,
// or names adding up to more than kMaxExpandedBytes of text (so a short row cannot stand for
// gigabytes: a long literal times a long range).
inline constexpr size_t kMaxExpandedNames = 100000;
inline constexpr size_t kMaxExpandedBytes = size_t{4} << 20;
std::optional<std::vector<std::string>> expandNamePattern(std::string_view pattern,
                                                          std::string* error = nullptr);

class AssetManifest {
 public:
  // Adds the rows of a manifest file. Returns false and logs a warning if it cannot be read.
  bool loadFile(const std::string& path);
  // Adds the rows of manifest text; `source` names it in warnings ("FILE:LINE: ...").
  void parse(std::string_view text, const std::string& source);

  // The row for `name`; a name with folders ("ui/button.png") falls back to the row of its last
  // part ("button.png"). nullptr if neither is listed.
  const ManifestEntry* find(const std::string& name) const;
  size_t size() const { return entries_.size(); }
  // Every row, by name (in no particular order).
  const std::unordered_map<std::string, ManifestEntry>& entries() const { return entries_; }

 private:
  std::unordered_map<std::string, ManifestEntry> entries_;
};

}  // namespace engine
