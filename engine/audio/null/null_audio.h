// The silent audio engine (headless runs, tests, and the SDL engine when no device opens). It
// plays nothing but keeps the state a real engine would, a log of every call that tests read, and
// the record of what started (what would be heard: the file, or the placeholder for one that is
// missing or is no sound file; how long it lasts, read from the file's headers). It never makes
// samples: the record of a placeholder comes from its description alone.
//
// It has no clock, so an effect that does not loop stays "playing" until it is stopped; to keep
// a long headless run bounded, only the newest kMaxTrackedEffects effects are tracked (older
// ones count as finished) and the call log keeps its newest kMaxCalls records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/assets/asset_paths.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/sound_catalog.h"

namespace engine {

// Volumes, gains and pans as every backend reads them: NaN counts as 0, then clamped.
float clampAudioUnit(float value);  // to 0..1
float clampAudioPan(float value);   // to -1..1

// One call on an audio engine. Fields a call has no use for keep their defaults.
struct AudioCall {
  std::string name;  // the method's name, e.g. "playEffect"
  std::string file;
  uint32_t id = 0;
  bool loop = false;
  float pitch = 1.0f;
  float pan = 0.0f;
  float gain = 1.0f;
  float volume = 0.0f;  // set*Volume: the value passed
};

enum class EffectState { Stopped, Playing, Paused };

struct EffectInfo {
  std::string file;
  bool loop = false;
  float pitch = 1.0f;
  float pan = 0.0f;
  float gain = 1.0f;
  EffectState state = EffectState::Stopped;
};

class NullAudioEngine final : public AudioEngine {
 public:
  static constexpr size_t kMaxTrackedEffects = 1024;
  static constexpr size_t kMaxCalls = 100000;

  // Every file counts as found and playable.
  NullAudioEngine() = default;
  // Names are resolved through `paths` and the sound lists of its folders are read. A name that
  // resolves nowhere, or a file that is no WAV, Ogg or MP3, logs one warning per name
  // (engine::logWarningOnce) and plays its placeholder.
  explicit NullAudioEngine(AssetPaths paths) : catalog_(std::move(paths)) {}

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  // Playing and not paused.
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return musicVolume_; }

  uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f) override;
  void stopEffect(uint32_t id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return effectsVolume_; }
  void end() override;
  const StartedSounds& startedSounds() const override { return started_; }

  // State, as a real engine would have it.
  const std::string& backgroundMusicFile() const { return musicFile_; }  // empty: none
  bool isBackgroundMusicPaused() const { return musicPlaying_ && musicPaused_; }
  bool backgroundMusicLoops() const { return musicLoop_; }
  // Stopped for an id that never played, was stopped, or is no longer tracked.
  EffectState effectState(uint32_t id) const;
  std::optional<EffectInfo> effect(uint32_t id) const;
  size_t activeEffectCount() const { return effects_.size(); }

  const std::deque<AudioCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

 private:
  // What starts for `file`: the file or its placeholder, as a record entry without its volume.
  StartedSound judge(const std::string& file, bool music, bool loop);
  void record(AudioCall call);

  SoundCatalog catalog_;
  StartedSounds started_;
  std::unordered_map<std::string, StartedSound> judged_;  // by channel and name
  std::string musicFile_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  bool musicLoop_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  uint32_t nextId_ = 1;
  std::map<uint32_t, EffectInfo> effects_;  // playing or paused only
  std::deque<AudioCall> calls_;
};

}  // namespace engine
