// The audio engine: one background music track and any number of effects. Implementations:
// audio/sdl (SDL2_mixer: MP3, OGG, WAV) and audio/null (silent, records every call for tests).
// Main thread only.
//
// A name whose file is missing, or does not decode, plays a placeholder made in memory instead
// (see placeholder_synth.h: what it sounds like follows the sound list and the name), with one
// warning per name. Every engine keeps a record of what it started (started_sounds.h).
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/started_sounds.h"

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // Background music, looping or once. Playing again replaces the current track.
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1
  virtual float getBackgroundMusicVolume() const = 0;

  // Starts an effect and returns its id (never 0). An empty file name plays nothing but still
  // returns a fresh id.
  virtual uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                              float pan = 0.0f, float gain = 1.0f) = 0;
  virtual void stopEffect(uint32_t id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;  // 0..1
  virtual float getEffectsVolume() const = 0;

  // Releases the device (process end).
  virtual void end() {}

  // Every effect and music track started so far (an empty name starts nothing).
  virtual const StartedSounds& startedSounds() const = 0;
};

}  // namespace engine
