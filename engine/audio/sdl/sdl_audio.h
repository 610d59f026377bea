// The audio engine on SDL2_mixer: music through Mix_Music, effects through cached Mix_Chunks on
// mixer channels. MP3, OGG and WAV, as far as the installed SDL2_mixer decodes them. A name that
// is missing or does not decode plays its placeholder: an effect's samples are made the first
// time it plays and kept with the other chunks; the placeholder music is a Mix_Music streamed
// from tune_stream.h, so volume, pause and resume treat it as any track.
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
#include "engine/audio/sound_catalog.h"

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
  const StartedSounds& startedSounds() const override;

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
  struct LoadedEffect {
    Mix_Chunk* chunk = nullptr;  // nullptr: nothing could be made (no memory)
    StartedSound description;    // its record entry, without serial and volume
  };
  void runSilent();
  const LoadedEffect& effectFor(const std::string& file);
  Mix_Chunk* placeholderChunk(const PlaceholderSound& sound);
  double chunkSeconds(const Mix_Chunk* chunk) const;
  int freeChannel();
  void freeMusic();

  static void onChannelFinished(int channel);

  AssetPaths paths_;
  SoundCatalog catalog_;
  SdlAudioSettings settings_;
  StartedSounds started_;
  std::unique_ptr<NullAudioEngine> fallback_;  // set when there is no device

  Mix_Music* music_ = nullptr;
  std::string musicFile_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  uint32_t nextId_ = 1;

  std::unordered_map<std::string, LoadedEffect> effects_;  // by file name
  int allocatedChannels_ = 0;
  // Per channel, the id of the effect sounding there, 0 when free. Sized for maxChannels up
  // front so the audio thread never sees it move. The finished callback writes 0.
  std::unique_ptr<std::atomic<uint32_t>[]> channelIds_;
  std::vector<float> channelGains_;  // main thread only
};

}  // namespace engine::sdl
