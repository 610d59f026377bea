// Placeholder sounds made in memory, heard until the real sound files arrive: a short effect of
// each SoundKind, and the background music, a gentle looping tune.
//
// Everything here is a pure function of its arguments: the same name gives the same samples on
// every run and machine (the name seeds the synthesis; nothing reads the engine's random source).
// Effects are scaled to a fixed peak below full scale, so none is silent and none clips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/sound_list.h"

namespace engine {

inline constexpr int kPlaceholderRate = 44100;  // sample frames per second, mono
inline constexpr float kPlaceholderPeak = 0.4f;  // an effect's highest sample, of full scale

// The mono 16-bit samples of `sound` (any kind but Music), `sound.seconds` long.
std::vector<int16_t> synthesizeEffect(const PlaceholderSound& sound, int rate = kPlaceholderRate);

// A chime's notes in hertz, lowest first; each numbered sparkle name has its own chord.
std::vector<double> chimeChord(const PlaceholderSound& sound);

// The music: 24 bars at 96 beats a minute in D major pentatonic (a plucked melody, a soft drone
// on D and A, a light hand-drum pattern), exactly one minute before it repeats. Rendering is
// random access, so a player can make it a block at a time as the sound device asks for it.
inline constexpr double kMusicLoopSeconds = 60.0;
int64_t musicLoopFrames(int rate = kPlaceholderRate);
// Frames [first, first + count) of the endless loop (frame 0 is the tune's start; frames past the
// loop's end wrap around), mono 16-bit, peaks below full scale.
void renderMusic(int64_t first, size_t count, int16_t* out, int rate = kPlaceholderRate);

}  // namespace engine
