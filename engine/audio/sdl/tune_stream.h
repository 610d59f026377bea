// The placeholder music as a WAV "file" whose samples are made only when the mixer reads them,
// on its own audio thread, a block at a time: start-up costs nothing, and the minute-long loop
// is never held in memory. Reads are pure functions of the position, so the stream needs no
// lock.
#pragma once

struct SDL_RWops;

namespace engine::sdl {

// A new stream at its start; SDL_RWclose (or the mixer, given ownership) frees it.
SDL_RWops* openTuneStream();

}  // namespace engine::sdl
