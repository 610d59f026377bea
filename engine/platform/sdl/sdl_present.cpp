#include "engine/platform/sdl/sdl_present.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl {
namespace {

// Opaque pixels packed as 0xAARRGGBB (little-endian bytes B, G, R, A), the usual X11 visual.
void copyToXrgb(const Image& frame, SDL_Surface* surface, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = frame.row(y);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = src + x * 4;
      dst[x] = 0xff000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    }
  }
}

// Opaque pixels packed as 0xAABBGGRR (bytes R, G, B, A): the frame's own byte order.
void copyToXbgr(const Image& frame, SDL_Surface* surface, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = frame.row(y);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t v;
      std::memcpy(&v, src + x * 4, 4);
      dst[x] = v | 0xff000000u;
    }
  }
}

}  // namespace

void copyFrameToSurface(const Image& frame, SDL_Surface* surface) {
  if (!surface) return;
  int w = std::min(frame.width, surface->w);
  int h = std::min(frame.height, surface->h);
  if (w < surface->w || h < surface->h) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (w <= 0 || h <= 0) return;

  bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  Uint32 format = surface->format->format;
  if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
    copyToXrgb(frame, surface, w, h);
  } else if (format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGR888) {
    copyToXbgr(frame, surface, w, h);
  } else {
    // The frame's bytes R, G, B, A are SDL's RGBA32. A target alpha, if the format has one, is
    // not looked at by an opaque window.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), frame.width * 4, format,
                      surface->pixels, surface->pitch);
  }
  if (locked) SDL_UnlockSurface(surface);
}

}  // namespace engine::sdl
