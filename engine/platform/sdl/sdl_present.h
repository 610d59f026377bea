// Presenting the director's frame in a window surface: the frame is RGBA8 with premultiplied
// alpha and the window is opaque, so the frame is composited over black, which for premultiplied
// colour is just its R, G and B. Common 32-bit surface formats get a direct loop; others go
// through SDL_ConvertPixels.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/render/image.h"

namespace engine::sdl {

// Writes `frame` into `surface` (top-left aligned). Parts of the surface the frame does not
// cover (a resize the frame has not caught up with yet) become black.
void copyFrameToSurface(const Image& frame, SDL_Surface* surface);

// Where the window shows the frame. An SDL renderer that presents with the display's vertical
// sync, when SDL offers one: the frame goes into a streaming texture and present() waits for the
// display, which then paces the loop. Otherwise the window surface, and the loop's timer paces
// the frames. OpenGL emulated on the processor (llvmpipe) counts as no vertical sync: it has no
// display to wait for and costs more than the surface. SDL's own hints choose among renderers
// (SDL_RENDER_DRIVER=software, which has no vertical sync, gives the window surface).
class Screen {
 public:
  Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  // False (with why) when the window has neither such a renderer nor a surface.
  bool open(SDL_Window* window, std::string& why);
  void present(const Image& frame);
  bool hasVsync() const { return renderer_ != nullptr; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace engine::sdl
