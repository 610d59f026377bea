// Presenting the director's frame in a window surface: the frame is RGBA8 with premultiplied
// alpha and the window is opaque, so the frame is composited over black, which for premultiplied
// colour is just its R, G and B. Common 32-bit surface formats get a direct loop; others go
// through SDL_ConvertPixels.
#pragma once

#include <SDL.h>

#include "engine/render/image.h"

namespace engine::sdl {

// Writes `frame` into `surface` (top-left aligned). Parts of the surface the frame does not
// cover (a resize the frame has not caught up with yet) become black.
void copyFrameToSurface(const Image& frame, SDL_Surface* surface);

}  // namespace engine::sdl
