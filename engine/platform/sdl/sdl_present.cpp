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

namespace {

// True when the renderer draws through OpenGL emulated on the processor (Mesa's llvmpipe or
// softpipe, as under Xvfb or in a virtual machine): no display to sync with, and every present
// costs more processor time than copying into the window surface.
bool drawsThroughSoftwareGl(const SDL_RendererInfo& info) {
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString || !SDL_GL_GetCurrentContext()) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
         std::strstr(name, "Software Rasterizer");
}

}  // namespace

Screen::~Screen() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool Screen::open(SDL_Window* window, std::string& why) {
  window_ = window;
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC) ||
        drawsThroughSoftwareGl(info)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (renderer_) return true;
  if (!SDL_GetWindowSurface(window)) {
    why = std::string("SDL gave the window no surface: ") + SDL_GetError();
    return false;
  }
  return true;
}

void Screen::present(const Image& frame) {
  if (!renderer_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    copyFrameToSurface(frame, surface);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (frame.empty()) return;
  if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    // The frame's bytes R, G, B, A; its alpha is not looked at (no blending into the window).
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                 frame.height);
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureWidth_ = frame.width;
    textureHeight_ = frame.height;
  }
  SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect at{0, 0, frame.width, frame.height};  // top-left aligned, like the surface
  SDL_RenderCopy(renderer_, texture_, nullptr, &at);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine::sdl
