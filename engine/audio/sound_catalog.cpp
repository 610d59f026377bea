/*
 * Turns a sound's name into a file path or a placeholder and builds its record entry. `choose`
 * comes first, `reportUndecodable` follows if the chosen file fails to load, and `describe` needs
 * no catalog state.
 */
#include "engine/audio/sound_catalog.h"

#include "engine/base/log.h"

namespace engine {

// `paths_` is declared before `list_`, so moving into it in the initialiser list would empty
// `paths` before the list is read.
SoundCatalog::SoundCatalog(AssetPaths paths) : list_(SoundList::forAssets(paths)) { paths_ = std::move(paths); }

SoundCatalog::Choice SoundCatalog::choose(const std::string& file, bool music) const {
  Choice choice;
  // Filled in even when the file is found, because the caller may still fail to decode it.
  choice.placeholder = list_.placeholderFor(file, music);
  if (!paths_) {
    choice.path = file;
    return choice;
  }
  choice.path = paths_->resolve(file);
  if (!choice.path) {
    logWarningOnce("audio-missing:" + file, "audio: %s file \"%s\" not found; its placeholder (%s) plays instead",
                   music ? "music" : "effect", file.c_str(), soundKindName(choice.placeholder.kind));
  }
  return choice;
}

void SoundCatalog::reportUndecodable(const std::string& file, bool music, const std::string& path,
                                     const char* why) const {
  PlaceholderSound placeholder = list_.placeholderFor(file, music);
  logWarningOnce("audio-bad:" + file, "audio: cannot load \"%s\" (%s); its placeholder (%s) plays instead",
                 path.c_str(), why, soundKindName(placeholder.kind));
}

StartedSound SoundCatalog::describe(const std::string& file, bool music, const PlaceholderSound& placeholder,
                                    bool isPlaceholder, double fileSeconds, bool loop) {
  StartedSound s;
  s.file = file;
  s.music = music;
  s.placeholder = isPlaceholder;
  s.kind = placeholder.kind;
  // The kind is the placeholder's even when the real file plays; only the length depends on which
  // one is heard.
  s.seconds = isPlaceholder ? placeholder.seconds : fileSeconds;
  s.loop = loop;
  return s;
}

}  // namespace engine
