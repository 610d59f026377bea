/*
 * Plays music and effects through SDL_mixer, or passes calls to a silent engine when the device
 * cannot be had. The constructor claims the process-wide owner slot and then opens the device;
 * each failure undoes what was done and sets `fallback_`, which the play, stop and pause calls
 * test first. An effect goes from the chunk cache to a free channel, is claimed there by its id,
 * and is released when the audio thread's callback writes 0. The atomic id table is the state both
 * threads share. Music has a single slot, emptied before each new track. `end()` tears the device
 * down and leaves the silent engine in place.
 */
#include "engine/audio/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/placeholder_synth.h"
#include "engine/audio/sdl/tune_stream.h"
#include "engine/audio/sound_file.h"
#include "engine/base/log.h"

namespace engine::sdl {
namespace {

// SDL_mixer's callbacks are plain functions and its device is process-wide, so one engine at a
// time owns it.
std::atomic<SdlAudioEngine*> gDeviceOwner{nullptr};

}  // namespace

// With MIX_MAX_VOLUME at 128, 0.5 gives 64, while 0.003 gives 0.384 and rounds to 0, so a very
// quiet sound becomes silent.
int SdlAudioEngine::toMixerVolume(float volume) {
  return static_cast<int>(std::lround(clampAudioUnit(volume) * static_cast<float>(MIX_MAX_VOLUME)));
}

void SdlAudioEngine::onChannelFinished(int channel) {
  // Audio thread (or inside Mix_HaltChannel with the audio locked): no mixer calls here.
  SdlAudioEngine* self = gDeviceOwner.load(std::memory_order_acquire);
  // The table has exactly `maxChannels` entries, so any other index would write outside it.
  if (self == nullptr || channel < 0 || channel >= self->settings_.maxChannels) return;
  self->channelIds_[static_cast<size_t>(channel)].store(0, std::memory_order_release);
}

SdlAudioEngine::SdlAudioEngine(AssetPaths paths, SdlAudioSettings settings)
    : paths_(std::move(paths)), catalog_(paths_), settings_(settings) {
  // The maximum is raised to 1 first because std::clamp needs its upper bound to be no lower than
  // its lower one. Both per-channel arrays are then sized from the corrected value.
  settings_.maxChannels = std::max(1, settings_.maxChannels);
  settings_.initialChannels = std::clamp(settings_.initialChannels, 1, settings_.maxChannels);
  channelIds_ = std::make_unique<std::atomic<uint32_t>[]>(static_cast<size_t>(settings_.maxChannels));
  channelGains_.assign(static_cast<size_t>(settings_.maxChannels), 1.0f);

  SdlAudioEngine* expected = nullptr;
  // The exchange succeeds only while the slot is empty. The loser must leave the slot alone, as it
  // belongs to the other engine.
  if (!gDeviceOwner.compare_exchange_strong(expected, this)) {
    logWarning("audio: another audio engine already owns the sound device; this one runs silent");
    runSilent();
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning("audio: no sound device (%s); running silent", SDL_GetError());
    // Giving the slot back lets an engine created later try the device again.
    gDeviceOwner.store(nullptr);
    runSilent();
    return;
  }
  const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  int have = Mix_Init(wanted);
  // A missing decoder is no reason to run silent: WAV files and the generated placeholders can
  // still play.
  if ((have & wanted) != wanted) {
    logWarning("audio: SDL_mixer has no%s%s decoder; such files will not play",
               (have & MIX_INIT_MP3) ? "" : " MP3", (have & MIX_INIT_OGG) ? "" : " OGG");
  }
  if (Mix_OpenAudio(settings_.frequency, MIX_DEFAULT_FORMAT, 2, settings_.chunkSize) != 0) {
    logWarning("audio: cannot open the sound device (%s); running silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOwner.store(nullptr);
    runSilent();
    return;
  }
  allocatedChannels_ = Mix_AllocateChannels(settings_.initialChannels);
  // The callback is registered once the id table exists, since it writes there from the audio
  // thread.
  Mix_ChannelFinished(&SdlAudioEngine::onChannelFinished);
  Mix_VolumeMusic(toMixerVolume(musicVolume_));
}

SdlAudioEngine::~SdlAudioEngine() { end(); }

// Copies the current volumes into the new engine, so they survive the switch made by `end()`.
// `clearCalls` comes last, after these two set-up calls.
void SdlAudioEngine::runSilent() {
  fallback_ = std::make_unique<NullAudioEngine>(paths_);
  fallback_->setBackgroundMusicVolume(musicVolume_);
  fallback_->setEffectsVolume(effectsVolume_);
  fallback_->clearCalls();
}

// A set `fallback_` means there is no device to close, so a second call, or the destructor after
// an explicit call, returns at once. That also keeps a silent engine from clearing an owner slot
// held by another. Channels are halted before their chunks are freed, because the mixer reads the
// samples while playing. The slot is released only after the device is closed, so the next owner
// cannot open it halfway through.
void SdlAudioEngine::end() {
  if (fallback_) return;
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  freeMusic();
  for (auto& [file, effect] : effects_) {
    if (effect.chunk != nullptr) Mix_FreeChunk(effect.chunk);
  }
  effects_.clear();
  for (int ch = 0; ch < settings_.maxChannels; ++ch) channelIds_[static_cast<size_t>(ch)].store(0);
  allocatedChannels_ = 0;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gDeviceOwner.store(nullptr);
  runSilent();
}

// Does nothing without a track, so callers need no check of their own. A null `music_` is what the
// other methods take as "no track".
void SdlAudioEngine::freeMusic() {
  if (music_ == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicFile_.clear();
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  if (fallback_) return fallback_->playBackgroundMusic(file, loop);
  // The new track replaces the old one even when it cannot play.
  freeMusic();
  if (file.empty()) return;
  SoundCatalog::Choice choice = catalog_.choose(file, true);
  // The placeholder is used in two cases: the name resolves to no path, or the file is there but
  // fails to load below.
  bool placeholder = !choice.path;
  if (choice.path) {
    music_ = Mix_LoadMUS(choice.path->c_str());
    if (music_ == nullptr) {
      catalog_.reportUndecodable(file, true, *choice.path, Mix_GetError());
      placeholder = true;
    }
  }
  if (placeholder) {
    SDL_RWops* tune = openTuneStream();
    // The final 1 hands the stream to the mixer, which closes it together with the music. The type
    // is named outright because there is no file name to tell it from.
    music_ = tune ? Mix_LoadMUSType_RW(tune, MUS_WAV, 1) : nullptr;
    if (music_ == nullptr) {
      logWarningOnce("audio-tune", "audio: cannot start the placeholder music: %s", Mix_GetError());
      return;
    }
  }
  musicFile_ = file;
  Mix_VolumeMusic(toMixerVolume(musicVolume_));
  // -1 repeats without end and 0 plays the track once. On failure the track is freed and no record
  // entry is added.
  if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
    logWarningOnce("audio-bad:" + file, "audio: cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
    freeMusic();
    return;
  }
  double seconds = 0.0;
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
  // The mixer reports an unknown length as a negative number, which becomes 0 here. For a
  // placeholder `describe` ignores this value and takes the placeholder's own length.
  seconds = std::max(0.0, Mix_MusicDuration(music_));
#endif
  StartedSound started = SoundCatalog::describe(file, true, choice.placeholder, placeholder, seconds, loop);
  started.volume = musicVolume_;
  started_.add(std::move(started));
}

void SdlAudioEngine::stopBackgroundMusic() {
  if (fallback_) return fallback_->stopBackgroundMusic();
  freeMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
  if (fallback_) return fallback_->pauseBackgroundMusic();
  if (music_ != nullptr) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
  if (fallback_) return fallback_->resumeBackgroundMusic();
  if (music_ != nullptr) Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
  if (fallback_) return fallback_->isBackgroundMusicPlaying();
  // All three tests are needed: `music_` stays set after an unlooped track runs out, and the mixer
  // still counts paused music as playing.
  return music_ != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
  // Stored before the fallback test, so the getter is right in both modes and `runSilent` can pass
  // the value on.
  musicVolume_ = clampAudioUnit(volume);
  if (fallback_) return fallback_->setBackgroundMusicVolume(volume);
  Mix_VolumeMusic(toMixerVolume(musicVolume_));
}

float SdlAudioEngine::getBackgroundMusicVolume() const { return musicVolume_; }

// Loaded chunks are already in the device's format, so the device's figures apply. At 44100 Hz in
// 16-bit stereo a frame is 4 bytes, and 88200 bytes make 22050 frames, or 0.5 seconds.
double SdlAudioEngine::chunkSeconds(const Mix_Chunk* chunk) const {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (chunk == nullptr || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) return 0.0;
  const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  return frameBytes > 0 ? static_cast<double>(chunk->alen) / frameBytes / frequency : 0.0;
}

Mix_Chunk* SdlAudioEngine::placeholderChunk(const PlaceholderSound& sound) {
  std::vector<uint8_t> wav = encodeWav(synthesizeEffect(sound), kPlaceholderRate);
  // The mixer converts the samples into a buffer of its own; `wav` may go.
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  // The 1 frees only the `rw` wrapper; the bytes belong to `wav`, which must live until this call
  // returns.
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

// The returned reference stays valid until `end()` clears the map, as adding entries to an
// unordered_map does not move existing ones. A null chunk is cached too, so a name that failed is
// not tried again.
const SdlAudioEngine::LoadedEffect& SdlAudioEngine::effectFor(const std::string& file) {
  auto it = effects_.find(file);
  if (it != effects_.end()) return it->second;
  // A name is loaded once: no file-system look-up on every later play.
  LoadedEffect effect;
  SoundCatalog::Choice choice = catalog_.choose(file, false);
  bool placeholder = !choice.path;
  if (choice.path) {
    effect.chunk = Mix_LoadWAV(choice.path->c_str());
    if (effect.chunk == nullptr) {
      catalog_.reportUndecodable(file, false, *choice.path, Mix_GetError());
      placeholder = true;
    }
  }
  if (placeholder) {
    effect.chunk = placeholderChunk(choice.placeholder);
    if (effect.chunk == nullptr)
      logWarningOnce("audio-bad:" + file, "audio: cannot make a placeholder for \"%s\": %s", file.c_str(),
                     Mix_GetError());
  }
  effect.description =
      SoundCatalog::describe(file, false, choice.placeholder, placeholder, chunkSeconds(effect.chunk), false);
  return effects_.emplace(file, std::move(effect)).first->second;
}

// Returns the lowest free channel without claiming it; `playEffect` does that. When all are busy
// the count doubles up to the maximum: 32 busy channels become 64 and the result is 32. -1 means
// the limit is reached or the mixer did not grow.
int SdlAudioEngine::freeChannel() {
  for (int ch = 0; ch < allocatedChannels_; ++ch) {
    if (channelIds_[static_cast<size_t>(ch)].load(std::memory_order_acquire) == 0) return ch;
  }
  if (allocatedChannels_ >= settings_.maxChannels) return -1;
  int first = allocatedChannels_;
  allocatedChannels_ = Mix_AllocateChannels(std::min(settings_.maxChannels, allocatedChannels_ * 2));
  return first < allocatedChannels_ ? first : -1;
}

uint32_t SdlAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  if (fallback_) return fallback_->playEffect(file, loop, pitch, pan, gain);
  // The caller gets a fresh id even when nothing can play. After 4294967295 the counter wraps to
  // 0, which marks a free channel, so it skips to 1.
  uint32_t id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  if (file.empty()) return id;
  const LoadedEffect& effect = effectFor(file);
  Mix_Chunk* chunk = effect.chunk;
  if (chunk == nullptr) return id;
  int ch = freeChannel();
  if (ch < 0) {
    logWarningOnce("audio-channels-full", "audio: all %d channels are busy; effects are dropped",
                   settings_.maxChannels);
    return id;
  }
  auto index = static_cast<size_t>(ch);
  // The channel is claimed before it starts, so the finished callback of this very sound (which
  // can come at once for a tiny one) clears this id and not an older one.
  channelIds_[index].store(id, std::memory_order_release);
  // The gain is kept apart from the effects volume so that `setEffectsVolume` can recompute the
  // product for sounds already playing.
  channelGains_[index] = clampAudioUnit(gain);
  Mix_Volume(ch, toMixerVolume(channelGains_[index] * effectsVolume_));
  // Linear balance; (255, 255) also removes the panning left by the channel's previous sound.
  float p = clampAudioPan(pan);
  // Only the side away from the pan is lowered: a pan of 0.5 gives left 128 and right 255, and -1
  // gives left 255 and right 0.
  auto left = static_cast<Uint8>(std::lround(255.0f * (p > 0.0f ? 1.0f - p : 1.0f)));
  auto right = static_cast<Uint8>(std::lround(255.0f * (p < 0.0f ? 1.0f + p : 1.0f)));
  Mix_SetPanning(ch, left, right);
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    // The claim is taken back by hand, or `freeChannel` would go on treating this channel as busy.
    channelIds_[index].store(0, std::memory_order_release);
    logWarningOnce("audio-bad:" + file, "audio: cannot play effect \"%s\": %s", file.c_str(), Mix_GetError());
    return id;
  }
  // A copy, so this play's loop and volume do not alter the cached description.
  StartedSound started = effect.description;
  started.loop = loop;
  started.volume = channelGains_[index] * effectsVolume_;
  started_.add(std::move(started));
  return id;
}

int SdlAudioEngine::channelOf(uint32_t id) const {
  // Free channels hold 0, so looking up id 0 would match one of them.
  if (fallback_ || id == 0) return -1;
  for (int ch = 0; ch < allocatedChannels_; ++ch) {
    if (channelIds_[static_cast<size_t>(ch)].load(std::memory_order_acquire) == id) return ch;
  }
  return -1;
}

bool SdlAudioEngine::isEffectActive(uint32_t id) const {
  if (fallback_) return fallback_->effectState(id) != EffectState::Stopped;
  return channelOf(id) >= 0;
}

void SdlAudioEngine::stopEffect(uint32_t id) {
  if (fallback_) return fallback_->stopEffect(id);
  int ch = channelOf(id);
  if (ch < 0) return;
  // Only this thread starts sounds, so the channel still holds this effect or nothing at all.
  Mix_HaltChannel(ch);
  uint32_t expected = id;
  // The finished callback normally has cleared the id by now; the exchange writes only if it is
  // still there.
  channelIds_[static_cast<size_t>(ch)].compare_exchange_strong(expected, 0);
}

void SdlAudioEngine::stopAllEffects() {
  if (fallback_) return fallback_->stopAllEffects();
  // -1 means every channel, and the callback frees their ids. Music does not run on these channels
  // and plays on.
  Mix_HaltChannel(-1);
}

void SdlAudioEngine::pauseAllEffects() {
  if (fallback_) return fallback_->pauseAllEffects();
  // SDL_mixer marks a paused channel with the tick count, and a count of 0 (SDL's first
  // millisecond) reads as "not paused": the pause would not take. Only then, wait that out.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
  if (fallback_) return fallback_->resumeAllEffects();
  Mix_Resume(-1);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampAudioUnit(volume);
  if (fallback_) return fallback_->setEffectsVolume(volume);
  for (int ch = 0; ch < allocatedChannels_; ++ch) {
    // Free channels are skipped because `playEffect` sets the volume before each start. A gain of
    // 0.5 at an effects volume of 0.5 gives 0.25, or 32 for the mixer.
    if (channelIds_[static_cast<size_t>(ch)].load(std::memory_order_acquire) != 0) {
      Mix_Volume(ch, toMixerVolume(channelGains_[static_cast<size_t>(ch)] * effectsVolume_));
    }
  }
}

float SdlAudioEngine::getEffectsVolume() const { return effectsVolume_; }

const StartedSounds& SdlAudioEngine::startedSounds() const {
  // After `end()` this is the silent engine's record, so entries made while the device was open
  // are no longer returned here.
  return fallback_ ? fallback_->startedSounds() : started_;
}

}  // namespace engine::sdl
