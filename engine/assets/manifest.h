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
// KIND is one of card (default), background, disc, lock, button, particle, figure, rug, dish,
// bowl, stand, stove, tool. A bad row logs one warning naming the file and line and is skipped;
// a later row for the same name replaces the earlier one, also across files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class PlaceholderKind {
  Card,        // a rounded card in a colour drawn from the name, the name written on it
  Background,  // fills the whole picture in a muted colour, the name and size in the middle
  Disc,        // an opaque white disc, alpha 1 in the middle falling smoothly to 0 at the rim
  Lock,        // a padlock on a round badge
  Button,      // a round coloured button with the name on it
  Particle,    // a soft white round dot (particle textures)
  // Shaped pictures, transparent outside the shape, the name written small on a dark label:
  Figure,  // a person: head, hair, a sari widening downwards, arms; fills the picture's height
  Rug,     // a carpet: a patterned border and a fringe at the short ends
  Dish,    // a dish seen from above at a slant: rim, well and food-coloured filling
  Bowl,    // a cooking bowl or pot seen from the side: open top, rim, half-ellipse body
  Stand,   // a small table: top slab, apron and legs
  Stove,   // a kitchen stove: a box with burner rings on top and knobs on the front
  Tool,    // a long tool (spoon, ladle): a handle and a scoop along the longer side
};

std::optional<PlaceholderKind> placeholderKindFromName(std::string_view name);
const char* placeholderKindName(PlaceholderKind kind);

struct ManifestEntry {
  int width = 0;
  int height = 0;
  PlaceholderKind kind = PlaceholderKind::Card;
};

// Expands every brace group of `pattern`: {A..B} counts from integer A to B (either way; a bound
// written with a leading zero pads every number to the longer bound's width) and {x,y,z} lists
// alternatives. Several groups give every combination, leftmost slowest. Returns nothing and
// sets *error for unbalanced or nested braces, an empty group, or more than kMaxExpandedNames.
inline constexpr size_t kMaxExpandedNames = 100000;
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

 private:
  std::unordered_map<std::string, ManifestEntry> entries_;
};

}  // namespace engine
