#include "engine/platform/sdl/sdl_present.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine::sdl {
namespace {

// A 3 x 2 frame: opaque red, half-transparent premultiplied green (over black: half green),
// fully transparent; and a second row of white, black, opaque blue.
Image testFrame() {
  Image f(3, 2);
  const uint8_t px[6][4] = {{255, 0, 0, 255},     {0, 128, 0, 128}, {0, 0, 0, 0},
                            {255, 255, 255, 255}, {0, 0, 0, 255},   {0, 0, 255, 255}};
  for (int i = 0; i < 6; ++i)
    for (int c = 0; c < 4; ++c) f.pixels[i * 4 + c] = px[i][c];
  return f;
}

void expectPixel(SDL_Surface* s, int x, int y, uint8_t r, uint8_t g, uint8_t b, const char* format) {
  Uint32 value = 0;
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&value, p, s->format->BytesPerPixel);
  Uint8 gr, gg, gb;
  SDL_GetRGB(value, s->format, &gr, &gg, &gb);
  // 16-bit formats keep 5 or 6 bits a channel.
  int tolerance = s->format->BytesPerPixel == 2 ? 8 : 0;
  EXPECT_NEAR(gr, r, tolerance) << format << " at " << x << "," << y;
  EXPECT_NEAR(gg, g, tolerance) << format << " at " << x << "," << y;
  EXPECT_NEAR(gb, b, tolerance) << format << " at " << x << "," << y;
}

TEST(Present, FrameIsCompositedOverBlackInEveryFormatAndTheRestIsBlack) {
  Image frame = testFrame();
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                        SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_RGB24}) {
    // One column and one row larger than the frame, as after a resize not yet redrawn.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, SDL_BITSPERPIXEL(format), format);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 200, 200));
    copyFrameToSurface(frame, s);
    const char* name = SDL_GetPixelFormatName(format);
    expectPixel(s, 0, 0, 255, 0, 0, name);
    expectPixel(s, 1, 0, 0, 128, 0, name);
    expectPixel(s, 2, 0, 0, 0, 0, name);
    expectPixel(s, 0, 1, 255, 255, 255, name);
    expectPixel(s, 2, 1, 0, 0, 255, name);
    expectPixel(s, 3, 0, 0, 0, 0, name);  // uncovered column
    expectPixel(s, 1, 2, 0, 0, 0, name);  // uncovered row
    if (s->format->Amask) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[1], s->format, &r, &g, &b, &a);
      EXPECT_EQ(a, 255) << name << ": the window is opaque, whatever the frame's alpha";
    }
    SDL_FreeSurface(s);
  }
}

}  // namespace
}  // namespace engine::sdl
