// The record of what an audio engine started: every effect and music track that began to sound,
// in order, with what was heard (the file itself or its placeholder), how long one pass lasts and
// how loud it began. Tests and the replay's `expect sound` read it. Bounded: the newest
// kMaxEntries are kept, and serial numbers keep counting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/audio/sound_list.h"

namespace engine {

struct StartedSound {
  uint64_t serial = 0;  // 1 for the first sound an engine started, then 2, 3, ...
  std::string file;     // the name as the game passed it
  bool music = false;   // the music channel, else an effect
  bool placeholder = false;  // the file was missing or could not be decoded
  SoundKind kind = SoundKind::Click;  // what the sound list and the name say it is
  double seconds = 0.0;  // one pass; 0 when a real file does not tell
  bool loop = false;
  float volume = 1.0f;   // 0..1 at the start: the channel's volume times the effect's gain
};

class StartedSounds {
 public:
  static constexpr size_t kMaxEntries = 4096;

  void add(StartedSound sound) {
    sound.serial = ++total_;
    if (entries_.size() >= kMaxEntries) entries_.pop_front();
    entries_.push_back(std::move(sound));
  }
  const std::deque<StartedSound>& entries() const { return entries_; }
  uint64_t total() const { return total_; }
  // The first entry after serial `after` whose file is `file`, or nullptr.
  const StartedSound* findAfter(uint64_t after, const std::string& file) const {
    for (const StartedSound& s : entries_)
      if (s.serial > after && s.file == file) return &s;
    return nullptr;
  }

 private:
  std::deque<StartedSound> entries_;
  uint64_t total_ = 0;
};

}  // namespace engine
