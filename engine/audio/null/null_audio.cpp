/*
 * Imitates an audio device by bookkeeping alone. Each play or control call is logged through
 * record with its arguments as passed, then applied to the music fields or the effects_ map, with
 * volumes, gain and pan clamped. A play with a non-empty name also goes through judge, which
 * settles whether the file or a placeholder would be heard, and the result is added to started_
 * with its volume. The query methods read this state and log nothing.
 */
#include "engine/audio/null/null_audio.h"

#include <cmath>

#include "engine/audio/sound_file.h"
#include "engine/base/log.h"

namespace engine {

float clampAudioUnit(float value) {
  // The test is negated because comparisons with NaN are false: a plain value <= 0 check would let
  // NaN through, and the next line would turn it into 1.
  if (!(value > 0.0f)) return 0.0f;  // also NaN
  return value < 1.0f ? value : 1.0f;
}

float clampAudioPan(float value) {
  // NaN would fail both comparisons below and be returned unchanged.
  if (std::isnan(value)) return 0.0f;
  return value < -1.0f ? -1.0f : value > 1.0f ? 1.0f : value;
}

// The key's prefix keeps the channels apart, so one name used as both music and effect is judged
// once for each.
StartedSound NullAudioEngine::judge(const std::string& file, bool music, bool loop) {
  // A name is judged once, as the real engine loads it once.
  const std::string key = (music ? "m:" : "e:") + file;
  if (auto it = judged_.find(key); it != judged_.end()) {
    // Only the copy gets this call's loop flag; the cached entry keeps the one it was judged with.
    StartedSound again = it->second;
    again.loop = loop;
    return again;
  }
  SoundCatalog::Choice choice = catalog_.choose(file, music);
  double seconds = 0.0;
  bool placeholder = !choice.path;
  // When the catalog does not check files, a resolved name counts as playable and its length stays
  // 0.
  if (choice.path && catalog_.checksFiles()) {
    if (std::optional<SoundFileInfo> info = probeSoundFile(*choice.path)) {
      seconds = info->seconds;
    } else {
      catalog_.reportUndecodable(file, music, *choice.path, "not a WAV, Ogg or MP3 file");
      placeholder = true;
    }
  }
  // Cached without a volume, which the callers set on their own copy.
  return judged_[key] = SoundCatalog::describe(file, music, choice.placeholder, placeholder, seconds, loop);
}

void NullAudioEngine::record(AudioCall call) {
  if (calls_.size() >= kMaxCalls) calls_.pop_front();
  calls_.push_back(std::move(call));
}

void NullAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  record({.name = "playBackgroundMusic", .file = file, .loop = loop});
  // The new track replaces the old one even when it cannot play.
  musicFile_.clear();
  musicPlaying_ = false;
  musicPaused_ = false;
  musicLoop_ = false;
  // An empty name therefore acts as a stop: the call is logged, but nothing reaches started_.
  if (file.empty()) return;
  StartedSound started = judge(file, true, loop);
  started.volume = musicVolume_;
  started_.add(std::move(started));
  musicFile_ = file;
  musicPlaying_ = true;
  musicLoop_ = loop;
}

void NullAudioEngine::stopBackgroundMusic() {
  record({.name = "stopBackgroundMusic"});
  musicFile_.clear();
  musicPlaying_ = false;
  musicPaused_ = false;
  musicLoop_ = false;
}

void NullAudioEngine::pauseBackgroundMusic() {
  record({.name = "pauseBackgroundMusic"});
  // musicPlaying_ stays set during a pause, so resuming only has to clear the pause flag.
  if (musicPlaying_) musicPaused_ = true;
}

void NullAudioEngine::resumeBackgroundMusic() {
  record({.name = "resumeBackgroundMusic"});
  musicPaused_ = false;
}

bool NullAudioEngine::isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

void NullAudioEngine::setBackgroundMusicVolume(float volume) {
  record({.name = "setBackgroundMusicVolume", .volume = volume});
  musicVolume_ = clampAudioUnit(volume);
}

uint32_t NullAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  uint32_t id = nextId_++;
  // After 4294967295 the counter wraps to 0, which is skipped because no effect may have that id.
  if (nextId_ == 0) nextId_ = 1;
  record(
      {.name = "playEffect", .file = file, .id = id, .loop = loop, .pitch = pitch, .pan = pan, .gain = gain});
  if (file.empty()) return id;
  StartedSound started = judge(file, false, loop);
  // The volume at the moment of starting: a gain of 1.5 is clamped to 1, so with effects at 0.5
  // the record says 0.5.
  started.volume = clampAudioUnit(gain) * effectsVolume_;
  started_.add(std::move(started));
  if (effects_.size() >= kMaxTrackedEffects) {
    // The oldest one-shot has surely ended by now; a looping one only if nothing else is left.
    auto victim = effects_.begin();
    // The map is ordered by id, so the first one-shot found has the lowest id. If 1 and 2 loop and
    // 3 does not, 3 goes; if all loop, victim is still 1.
    for (auto it = effects_.begin(); it != effects_.end(); ++it) {
      if (!it->second.loop) {
        victim = it;
        break;
      }
    }
    effects_.erase(victim);
  }
  // The gain is stored without effectsVolume_, and the pitch as it was passed.
  effects_[id] =
      EffectInfo{file, loop, pitch, clampAudioPan(pan), clampAudioUnit(gain), EffectState::Playing};
  return id;
}

void NullAudioEngine::stopEffect(uint32_t id) {
  record({.name = "stopEffect", .id = id});
  // Erasing an id that is not tracked does nothing.
  effects_.erase(id);
}

void NullAudioEngine::stopAllEffects() {
  record({.name = "stopAllEffects"});
  effects_.clear();
}

void NullAudioEngine::pauseAllEffects() {
  record({.name = "pauseAllEffects"});
  for (auto& [id, info] : effects_) {
    if (info.state == EffectState::Playing) info.state = EffectState::Paused;
  }
}

void NullAudioEngine::resumeAllEffects() {
  record({.name = "resumeAllEffects"});
  for (auto& [id, info] : effects_) {
    if (info.state == EffectState::Paused) info.state = EffectState::Playing;
  }
}

void NullAudioEngine::setEffectsVolume(float volume) {
  record({.name = "setEffectsVolume", .volume = volume});
  effectsVolume_ = clampAudioUnit(volume);
}

// The call log and started_ are kept, so both can still be read afterwards.
void NullAudioEngine::end() {
  record({.name = "end"});
  musicFile_.clear();
  musicPlaying_ = false;
  musicPaused_ = false;
  effects_.clear();
}

EffectState NullAudioEngine::effectState(uint32_t id) const {
  auto it = effects_.find(id);
  return it == effects_.end() ? EffectState::Stopped : it->second.state;
}

// Returns a copy, which stays valid after the effect is stopped or evicted.
std::optional<EffectInfo> NullAudioEngine::effect(uint32_t id) const {
  auto it = effects_.find(id);
  if (it == effects_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
