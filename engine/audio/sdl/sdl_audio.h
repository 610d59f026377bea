// The audio engine on SDL2_mixer: music through Mix_Music, effects through cached Mix_Chunks on
// mixer channels. MP3, OGG and WAV, as far as the installed SDL2_mixer decodes them.
//
// If no audio device opens (no sound card, CI) it logs one warning and runs as a
// NullAudioEngine: the same answers, no sound, never a crash.
//
// Pitch is not supported by SDL2_mixer's channels and is ignored. Gain and pan cannot exceed the
// sample's own loudness: gains above 1 play at 1.
//
// Main thread only, like every AudioEngine; the mixer's channel-finished callback (audio thread)
// touches only the atomic channel table.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_paths.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/null/null_audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

struct SdlAudioSettings {
  int frequency = 44100;  // Hz
  int chunkSize = 1024;   // sample frames per mix: latency against CPU wake-ups
  int initialChannels = 32;
  int maxChannels = 256;  // mixer channels grow on demand up to this many effects at once
};

class SdlAudioEngine final : public AudioEngine {
 public:
  // Opens the default audio device. Names are resolved through `paths`.
  explicit SdlAudioEngine(AssetPaths paths, SdlAudioSettings settings = {});
  ~SdlAudioEngine() override;

  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  // Playing and not paused.
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override;

  uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f) override;
  // Stops the effect only if that id is still sounding: a stale id never stops a later effect
  // that happens to reuse its channel.
  void stopEffect(uint32_t id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override;
  // Closes the device; later calls behave like a NullAudioEngine's.
  void end() override;

  // Whether a device is open (false: running silent).
  bool hasDevice() const { return fallback_ == nullptr; }
  // Whether the effect is still sounding (playing or paused) on some channel.
  bool isEffectActive(uint32_t id) const;
  // The mixer channel of a sounding effect, or -1.
  int channelOf(uint32_t id) const;
  int channelCount() const { return allocatedChannels_; }

  // 0..1 to 0..MIX_MAX_VOLUME, rounded; NaN, negatives and tiny values (the game's 1.17549435e-38
  // "silent") give 0.
  static int toMixerVolume(float volume);

 private:
  void runSilent();
  Mix_Chunk* chunkFor(const std::string& file);
  int freeChannel();
  void freeMusic();

  static void onChannelFinished(int channel);

  AssetPaths paths_;
  SdlAudioSettings settings_;
  std::unique_ptr<NullAudioEngine> fallback_;  // set when there is no device

  Mix_Music* music_ = nullptr;
  std::string musicFile_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  uint32_t nextId_ = 1;

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file name; nullptr: cannot load
  int allocatedChannels_ = 0;
  // Per channel, the id of the effect sounding there, 0 when free. Sized for maxChannels up
  // front so the audio thread never sees it move. The finished callback writes 0.
  std::unique_ptr<std::atomic<uint32_t>[]> channelIds_;
  std::vector<float> channelGains_;  // main thread only
};

}  // namespace engine::sdl
