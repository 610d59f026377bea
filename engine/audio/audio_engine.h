// The audio engine: one background music track and any number of effects. Implementations:
// audio/sdl (SDL2_mixer: MP3, OGG, WAV) and audio/null (silent, records every call for tests).
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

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
  // returns a fresh id; a missing file plays nothing and logs one warning per name.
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
};

}  // namespace engine
