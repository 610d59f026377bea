/*
 * Converts RGBA8 pictures between straight and premultiplied alpha, rounding to nearest; pixels of
 * alpha 255 are skipped, being the same in both forms.
 */
#include "engine/render/image.h"

namespace engine {

void premultiplyAlpha(Image& image) {
  uint8_t* p = image.pixels.data();
  size_t n = image.pixels.size() / 4;
  for (size_t i = 0; i < n; ++i, p += 4) {
    uint32_t a = p[3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) {
      uint32_t x = p[c] * a + 128u;  // round(p * a / 255)
      p[c] = static_cast<uint8_t>((x + (x >> 8)) >> 8);
    }
  }
}

void unpremultiplyAlpha(Image& image) {
  uint8_t* p = image.pixels.data();
  size_t n = image.pixels.size() / 4;
  for (size_t i = 0; i < n; ++i, p += 4) {
    uint32_t a = p[3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) {
      // Alpha 0 gives black, as its colour is lost. For p = 50 and a = 100: (12750 + 50) / 100 =
      // 128.
      uint32_t v = a == 0 ? 0u : (p[c] * 255u + a / 2) / a;
      p[c] = static_cast<uint8_t>(v > 255u ? 255u : v);
    }
  }
}

Image unpremultipliedCopy(const Image& image) {
  Image out = image;
  unpremultiplyAlpha(out);
  return out;
}

}  // namespace engine
