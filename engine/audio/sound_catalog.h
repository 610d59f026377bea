// What every audio engine decides before it plays a name: where the file is, or which
// placeholder stands in for it, with the warnings about files that are missing or broken
// logged once per name. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/assets/asset_paths.h"
#include "engine/audio/sound_list.h"
#include "engine/audio/started_sounds.h"

namespace engine {

class SoundCatalog {
 public:
  // Every name counts as found, and nothing is read.
  SoundCatalog() = default;
  // Names resolve through `paths`; the sound lists of its folders are read now.
  explicit SoundCatalog(AssetPaths paths);

  struct Choice {
    std::optional<std::string> path;  // the file to play; none: play `placeholder`
    PlaceholderSound placeholder;     // what stands in for the file, should it fail to decode
  };
  // A name that resolves nowhere logs one warning per name and plays its placeholder.
  Choice choose(const std::string& file, bool music) const;
  // A file that was found but does not decode: one warning per name; its placeholder plays.
  void reportUndecodable(const std::string& file, bool music, const std::string& path, const char* why) const;

  // The record entry of a sound about to start (serial and volume filled in by the caller's
  // record and channel).
  static StartedSound describe(const std::string& file, bool music, const PlaceholderSound& placeholder,
                               bool isPlaceholder, double fileSeconds, bool loop);

  bool checksFiles() const { return paths_.has_value(); }
  const SoundList& list() const { return list_; }

 private:
  std::optional<AssetPaths> paths_;
  SoundList list_;
};

}  // namespace engine
