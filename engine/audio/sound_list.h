// The sound list: what each sound file is, so that a file that is missing can be stood in for by
// a placeholder of the right sort and length. The format (assets/sounds.txt):
//
//   # comment                       (also after whitespace at the end of a row)
//   NAME [KIND [SECONDS]]
//   TapButton63.mp3 click
//   "Good Job.mp3" jingle           (a name with blanks in double quotes)
//   Stir.mp3 scrape 4.33            (the length the game times the sound by)
//
// KIND is one of click, chime, jingle, water, scrape, rub, whoosh, music. A row without a kind
// takes the kind its name tells (soundKindFromFileName); a row without seconds takes the kind's
// usual length. A bad row logs one warning naming the file and line and is skipped; a later row
// for the same name replaces the earlier one, also across files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct AssetPaths;

enum class SoundKind {
  Click,   // taps and buttons: a soft click
  Chime,   // sparkles: a bright rising chime
  Jingle,  // praise: a short tune
  Water,   // pours and washes: noise shaped as running water
  Scrape,  // stirring: a rhythmic scrape
  Rub,     // painting strokes: a soft rub
  Whoosh,  // slides: a whoosh
  Music,   // the background music: a looping tune
};

std::optional<SoundKind> soundKindFromName(std::string_view kindName);  // "click" -> Click
const char* soundKindName(SoundKind kind);
// What a file's name tells: "TapButton63.mp3" -> Click, "Sparkle68.mp3" -> Chime, "Stir.mp3" ->
// Scrape, "water pour.mp3" -> Water, ... (case-insensitive words); nothing for a name that tells
// nothing ("Nice.mp3").
std::optional<SoundKind> soundKindFromFileName(std::string_view file);
// The usual length of a placeholder of `kind`, in seconds (the music: one pass of its loop).
double defaultSoundSeconds(SoundKind kind);

struct SoundListEntry {
  std::optional<SoundKind> kind;   // none: the name tells
  std::optional<double> seconds;   // none: the kind's usual length
};

// What a placeholder for one name is: the name (it seeds the synthesis), its kind and length.
struct PlaceholderSound {
  std::string file;
  SoundKind kind = SoundKind::Click;
  double seconds = 0.0;
};

class SoundList {
 public:
  // Adds the rows of a list file. Returns false and logs a warning if it cannot be read.
  bool loadFile(const std::string& path);
  // Adds the rows of list text; `source` names it in warnings ("FILE:LINE: ...").
  void parse(std::string_view text, const std::string& source);
  // Reads "sounds.txt" from each bundled folder (the last first) and then from the override
  // folder, so rows of a folder searched earlier replace those of one searched later.
  static SoundList forAssets(const AssetPaths& paths);

  const SoundListEntry* find(const std::string& file) const;
  size_t size() const { return entries_.size(); }
  // Every listed name, in no particular order.
  std::vector<std::string> names() const;

  // The placeholder for `file`: the list's kind, else the name's, else a click; the list's
  // length, else the kind's. On the music channel it is always the music.
  PlaceholderSound placeholderFor(const std::string& file, bool music) const;

 private:
  std::unordered_map<std::string, SoundListEntry> entries_;
};

}  // namespace engine
