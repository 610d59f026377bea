// Small helpers for the renderer tests: pictures built pixel by pixel and pixel read-back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

#include "engine/render/renderer.h"

namespace engine::test {

struct Px {
  int r = 0, g = 0, b = 0, a = 0;
  int operator[](int c) const { return c == 0 ? r : c == 1 ? g : c == 2 ? b : a; }
  bool operator==(const Px&) const = default;
  friend void PrintTo(const Px& p, std::ostream* os) {
    *os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
  }
};

inline Px pixel(const Image& img, int x, int y) {
  const uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

inline void setPixel(Image& img, int x, int y, Px v) {
  uint8_t* p = img.at(x, y);
  p[0] = static_cast<uint8_t>(v.r), p[1] = static_cast<uint8_t>(v.g);
  p[2] = static_cast<uint8_t>(v.b), p[3] = static_cast<uint8_t>(v.a);
}

inline TexturePtr makeTexture(int w, int h, const std::function<Px(int, int)>& f) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) setPixel(img, x, y, f(x, y));
  return std::make_shared<Texture>("test", std::move(img));
}

inline void fillImage(Image& img, Px v) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) setPixel(img, x, y, v);
}

// An opaque white soft disc, premultiplied: alpha 255 out to radius size/2 - 4, falling linearly
// to 0 at size/2 (the look of the game's brush).
inline TexturePtr makeSoftDisc(int size) {
  return makeTexture(size, size, [size](int x, int y) {
    double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
    double a = std::clamp((size / 2.0 - r) / 4.0, 0.0, 1.0);
    int v = static_cast<int>(std::lround(a * 255));
    return Px{v, v, v, v};
  });
}

// Maps a quad's local space (y up) so that its top-left corner lands on target pixel (x, y).
inline AffineTransform placeAt(float x, float y, float h) { return {1, 0, 0, -1, x, y + h}; }

inline bool near(Px a, Px b, int tolerance) {
  for (int c = 0; c < 4; ++c)
    if (std::abs(a[c] - b[c]) > tolerance) return false;
  return true;
}

}  // namespace engine::test
