// Per-pixel arithmetic of the CPU renderer on premultiplied RGBA8. Every kernel set (portable,
// AVX2) computes exactly these integer formulas, so all of them produce the same bytes.
#pragma once

#include <cstdint>
#include <cstring>

namespace engine::cpu {

// round(x / 255) for 0 <= x <= 255 * 255. The same as the SIMD form mulhi(x + 128, 257).
inline uint32_t div255(uint32_t x) { return ((x + 128u) * 257u) >> 16; }
inline uint8_t sat8(uint32_t x) { return static_cast<uint8_t>(x > 255u ? 255u : x); }

inline uint32_t loadPixel(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void storePixel(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// s * m / 255 per channel: the tint (premultiplied multipliers) applied to a texel.
inline void modulatePixel(uint8_t* out, const uint8_t* s, const uint8_t* m) {
  for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(div255(uint32_t{s[c]} * m[c]));
}

// (ONE, ONE_MINUS_SRC_ALPHA): d = s + d * (1 - sa).
inline void overPixel(uint8_t* d, const uint8_t* s) {
  uint32_t ia = 255u - s[3];
  for (int c = 0; c < 4; ++c) d[c] = sat8(s[c] + div255(d[c] * ia));
}
// (ONE, ONE): d = s + d.
inline void addPixel(uint8_t* d, const uint8_t* s) {
  for (int c = 0; c < 4; ++c) d[c] = sat8(uint32_t{s[c]} + d[c]);
}
// (ZERO, ONE_MINUS_SRC_ALPHA): d = d * (1 - sa).
inline void eraseAlphaPixel(uint8_t* d, const uint8_t* s) {
  uint32_t ia = 255u - s[3];
  for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(div255(d[c] * ia));
}
// (ZERO, ONE_MINUS_SRC_COLOR): d = d * (1 - s), channel by channel (alpha by source alpha).
inline void eraseColorPixel(uint8_t* d, const uint8_t* s) {
  for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(div255(d[c] * (255u - s[c])));
}

// The blend ops with kernels of their own, and one pixel at a time for the short tails of runs.
enum class SpanOp { Over, Add, Copy, EraseAlpha, EraseColor };

template <SpanOp kOp>
void blendPixels(uint8_t* d, const uint8_t* s, int n) {
  for (int i = 0; i < n; ++i) {
    if constexpr (kOp == SpanOp::Over) overPixel(d + i * 4, s + i * 4);
    if constexpr (kOp == SpanOp::Add) addPixel(d + i * 4, s + i * 4);
    if constexpr (kOp == SpanOp::Copy) std::memcpy(d + i * 4, s + i * 4, 4);
    if constexpr (kOp == SpanOp::EraseAlpha) eraseAlphaPixel(d + i * 4, s + i * 4);
    if constexpr (kOp == SpanOp::EraseColor) eraseColorPixel(d + i * 4, s + i * 4);
  }
}

// a + (b - a) * w / 256, rounded, for bytes a, b and a weight w in 0..256: the one interpolation
// step of every bilinear sample (the sum stays below 65536, so 16-bit lanes hold it).
inline uint32_t lerp8(uint32_t a, uint32_t b, uint32_t w) { return (a * (256u - w) + b * w + 128u) >> 8; }

// Bilinear sample at (s, t), 16.16 fixed point in texel coordinates (texel centres on integers),
// clamped to the inclusive texel box [x0, x1] x [y0, y1]. Weights have 8 bits; the horizontal
// pass rounds to 8 bits before the vertical one.
struct SampleSource {
  const uint8_t* pixels = nullptr;  // the whole image
  int stride = 0;                   // pixels per row
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline void bilinearPixel(uint8_t* out, const SampleSource& src, int32_t s, int32_t t) {
  int32_t sMin = src.x0 * 65536, sMax = src.x1 * 65536;
  int32_t tMin = src.y0 * 65536, tMax = src.y1 * 65536;
  s = s < sMin ? sMin : (s > sMax ? sMax : s);
  t = t < tMin ? tMin : (t > tMax ? tMax : t);
  int ix = s >> 16, iy = t >> 16;
  uint32_t fx = (static_cast<uint32_t>(s) >> 8) & 0xFFu, fy = (static_cast<uint32_t>(t) >> 8) & 0xFFu;
  int ix1 = ix + 1 > src.x1 ? src.x1 : ix + 1;
  int iy1 = iy + 1 > src.y1 ? src.y1 : iy + 1;
  const uint8_t* r0 = src.pixels + static_cast<size_t>(iy) * src.stride * 4;
  const uint8_t* r1 = src.pixels + static_cast<size_t>(iy1) * src.stride * 4;
  const uint8_t *tl = r0 + ix * 4, *tr = r0 + ix1 * 4, *bl = r1 + ix * 4, *br = r1 + ix1 * 4;
  for (int c = 0; c < 4; ++c)
    out[c] = static_cast<uint8_t>(lerp8(lerp8(tl[c], tr[c], fx), lerp8(bl[c], br[c], fx), fy));
}

}  // namespace engine::cpu
