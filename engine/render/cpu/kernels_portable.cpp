// The plain kernels: C++ for any processor, written for the compiler's vectoriser. Pixels
// go in blocks of eight (32 bytes): a block whose source is all transparent (or, for over, all
// opaque) takes a shortcut; the others run fixed-length loops over the 32 bytes in 16-bit
// arithmetic, which g++ turns into SSE2 on x86-64 and NEON on ARM64 (16 lanes of 16 bits per
// pair of registers, no 32-bit multiplies). The short tail of a run goes pixel by pixel.
#include <algorithm>
#include <bit>

#include "engine/render/cpu/kernels.h"

namespace engine::cpu {
namespace {

constexpr int kBlock = 8;
constexpr int kBytes = kBlock * 4;

using Op = SpanOp;

// div255(a * b) in 16-bit lanes: t = a b + 128, (t + t / 256) / 256 equals ((t * 257) >> 16).
inline uint8_t mulByte(uint16_t a, uint16_t b) {
  uint16_t t = static_cast<uint16_t>(a * b + 128);
  return static_cast<uint8_t>(static_cast<uint16_t>(t + (t >> 8)) >> 8);
}

inline uint8_t lerpByte(uint16_t a, uint16_t b, uint16_t w) {
  return static_cast<uint8_t>(static_cast<uint16_t>(a * (256 - w) + b * w + 128) >> 8);
}

// out = lerp8(a, b, w) over one block.
inline void lerpBlock(uint8_t* out, const uint8_t* a, const uint8_t* b, const uint16_t* w) {
  for (int k = 0; k < kBytes; ++k) out[k] = lerpByte(a[k], b[k], w[k]);
}

inline void words(const uint8_t* s, uint64_t (&w)[4]) { std::memcpy(w, s, kBytes); }

bool blockZero(const uint8_t* s) {
  uint64_t w[4];
  words(s, w);
  return (w[0] | w[1] | w[2] | w[3]) == 0;
}

bool blockOpaque(const uint8_t* s) {
  static const uint64_t kAlpha = [] {
    const uint8_t bytes[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    uint64_t v;
    std::memcpy(&v, bytes, 8);
    return v;
  }();
  uint64_t w[4];
  words(s, w);
  return (w[0] & w[1] & w[2] & w[3] & kAlpha) == kAlpha;
}

// f = 255 - alpha of each pixel, in all four of its bytes. On a little-endian processor alpha is
// the top byte of a pixel's word, and shifts spread it with whole-register operations.
void inverseAlphas(const uint8_t* s, uint8_t* f) {
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t w[kBlock];
    std::memcpy(w, s, kBytes);
    for (int k = 0; k < kBlock; ++k) {
      uint32_t ia = ~w[k] >> 24;
      ia |= ia << 8;
      w[k] = ia | ia << 16;
    }
    std::memcpy(f, w, kBytes);
  } else {
    for (int i = 0; i < kBytes; ++i) f[i] = static_cast<uint8_t>(255 - s[(i & ~3) + 3]);
  }
}

bool allZero(const uint8_t* s, int n) {
  uint32_t any = 0;
  for (int i = 0; i < n * 4; ++i) any |= s[i];
  return any == 0;
}

// Always inlined: the loops over its 32 bytes vectorise only inside the caller's loop, and with
// several callers of row<> the compiler would otherwise keep it out of line.
template <Op kOp>
[[gnu::always_inline]] inline void blendBlock(uint8_t* d, const uint8_t* s) {
  if constexpr (kOp == Op::Copy) {
    std::memcpy(d, s, kBytes);
  } else {
    if (blockZero(s)) return;  // a transparent source leaves every one of these ops unchanged
    if constexpr (kOp == Op::Over) {
      if (blockOpaque(s)) {
        std::memcpy(d, s, kBytes);
        return;
      }
    }
    uint8_t f[kBytes];
    if constexpr (kOp == Op::Over || kOp == Op::EraseAlpha) {
      inverseAlphas(s, f);
    } else if constexpr (kOp == Op::EraseColor) {
      for (int i = 0; i < kBytes; ++i) f[i] = static_cast<uint8_t>(255 - s[i]);
    }
    for (int i = 0; i < kBytes; ++i) {
      if constexpr (kOp == Op::Add) {
        d[i] = static_cast<uint8_t>(std::min<uint16_t>(static_cast<uint16_t>(s[i] + d[i]), 255));
      } else if constexpr (kOp == Op::Over) {
        d[i] =
            static_cast<uint8_t>(std::min<uint16_t>(static_cast<uint16_t>(s[i] + mulByte(d[i], f[i])), 255));
      } else {
        d[i] = mulByte(d[i], f[i]);
      }
    }
  }
}

template <Op kOp, bool kTint>
void row(uint8_t* dst, const uint8_t* src, int n, const uint8_t* tint) {
  if constexpr (!kTint && kOp == Op::Copy) {
    std::memcpy(dst, src, static_cast<size_t>(n) * 4);
    return;
  }
  uint8_t tinted[kBytes], tints[kBytes];
  if constexpr (kTint)
    for (int k = 0; k < kBytes; ++k) tints[k] = tint[k & 3];
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    const uint8_t* s = src + i * 4;
    if constexpr (kTint) {
      if (kOp != Op::Copy && blockZero(s)) continue;
      for (int k = 0; k < kBytes; ++k) tinted[k] = mulByte(s[k], tints[k]);
      s = tinted;
    }
    blendBlock<kOp>(dst + i * 4, s);
  }
  if (i < n) {
    const uint8_t* s = src + i * 4;
    int m = n - i;
    if constexpr (kTint) {
      if (kOp != Op::Copy && allZero(s, m)) return;
      for (int k = 0; k < m * 4; ++k) tinted[k] = mulByte(s[k], tints[k]);
      s = tinted;
    }
    blendPixels<kOp>(dst + i * 4, s, m);
  }
}

template <Op kOp, bool kTint>
void span(uint8_t* dst, ptrdiff_t dstStride, const uint8_t* src, ptrdiff_t srcStride, int n, int rows,
          const uint8_t* tint) {
  for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride) row<kOp, kTint>(dst, src, n, tint);
}

// Eight samples per step: the corners and weights are gathered pixel by pixel (the same clamping
// as bilinearPixel), the three interpolations run over the block.
void bilinearFetch(uint8_t* out, int n, const SampleSource& src, int32_t s, int32_t t, int32_t ds,
                   int32_t dt) {
  const int32_t sMin = src.x0 * 65536, sMax = src.x1 * 65536;
  const int32_t tMin = src.y0 * 65536, tMax = src.y1 * 65536;
  uint32_t su = static_cast<uint32_t>(s), tu = static_cast<uint32_t>(t);  // steps wrap, as in SIMD lanes
  for (int i = 0; i < n; i += kBlock) {
    uint8_t tl[kBytes], tr[kBytes], bl[kBytes], br[kBytes], top[kBytes], bottom[kBytes];
    uint16_t wx[kBytes], wy[kBytes];
    for (int k = 0; k < kBlock; ++k, su += static_cast<uint32_t>(ds), tu += static_cast<uint32_t>(dt)) {
      int32_t sc = std::clamp(static_cast<int32_t>(su), sMin, sMax);
      int32_t tc = std::clamp(static_cast<int32_t>(tu), tMin, tMax);
      int ix = sc >> 16, iy = tc >> 16;
      int ix1 = std::min(ix + 1, src.x1), iy1 = std::min(iy + 1, src.y1);
      const uint8_t* r0 = src.pixels + static_cast<size_t>(iy) * src.stride * 4;
      const uint8_t* r1 = src.pixels + static_cast<size_t>(iy1) * src.stride * 4;
      std::memcpy(tl + k * 4, r0 + ix * 4, 4);
      std::memcpy(tr + k * 4, r0 + ix1 * 4, 4);
      std::memcpy(bl + k * 4, r1 + ix * 4, 4);
      std::memcpy(br + k * 4, r1 + ix1 * 4, 4);
      const uint16_t fx = (static_cast<uint32_t>(sc) >> 8) & 0xFFu,
                     fy = (static_cast<uint32_t>(tc) >> 8) & 0xFFu;
      for (int c = 0; c < 4; ++c) wx[k * 4 + c] = fx, wy[k * 4 + c] = fy;
    }
    lerpBlock(top, tl, tr, wx);
    lerpBlock(bottom, bl, br, wx);
    lerpBlock(out + i * 4, top, bottom, wy);
  }
}

// Eight pixels per step: each pixel and its right-hand neighbour copied into two blocks, the
// interpolation over the blocks. (Filtering a pixel pair in the halves of 32-bit words, one
// pixel at a time, is slower: the vectorised interpolation outweighs the copying.)
void resampleRow(uint8_t* out, const uint8_t* row, const ColumnPlan& plan, int n) {
  for (int i = 0; i < n; i += kBlock) {
    uint8_t left[kBytes], right[kBytes];
    uint16_t w[kBytes];
    for (int k = 0; k < kBlock; ++k) {
      const uint8_t* p = row + static_cast<ptrdiff_t>(plan.columns[i + k]) * 4;
      std::memcpy(left + k * 4, p, 4);
      std::memcpy(right + k * 4, p + 4, 4);
      for (int c = 0; c < 4; ++c) w[k * 4 + c] = plan.weights[i + k];
    }
    lerpBlock(out + i * 4, left, right, w);
  }
}

void lerpRows(uint8_t* out, const uint8_t* top, const uint8_t* bottom, uint32_t w, int n) {
  const uint16_t wb = static_cast<uint16_t>(w), wa = static_cast<uint16_t>(256 - w);
  const int bytes = n * 4;
  for (int i = 0; i < bytes; ++i)
    out[i] = static_cast<uint8_t>(static_cast<uint16_t>(top[i] * wa + bottom[i] * wb + 128) >> 8);
}

// The two steps a run of 64 pixels at a time, through a block on the stack.
void lerpOver(uint8_t* dst, const uint8_t* top, const uint8_t* bottom, uint32_t w, int n) {
  constexpr int kRun = 64;
  uint8_t run[kRun * 4];
  for (int i = 0; i < n; i += kRun) {
    const int m = std::min(kRun, n - i);
    lerpRows(run, top + i * 4, bottom + i * 4, w, m);
    row<Op::Over, false>(dst + i * 4, run, m, nullptr);
  }
}

// Through a run of 64 copies of the pixel on the stack.
void overSolid(uint8_t* dst, int n, uint32_t pixel) {
  constexpr int kRun = 64;
  uint8_t run[kRun * 4];
  for (int k = 0; k < kRun; ++k) storePixel(run + k * 4, pixel);
  for (int i = 0; i < n; i += kRun) row<Op::Over, false>(dst + i * 4, run, std::min(kRun, n - i), nullptr);
}

constexpr KernelSet kPlain = {
    "plain",
    span<Op::Over, false>,
    span<Op::Over, true>,
    span<Op::Add, false>,
    span<Op::Add, true>,
    span<Op::Copy, false>,
    span<Op::Copy, true>,
    span<Op::EraseAlpha, false>,
    span<Op::EraseAlpha, true>,
    span<Op::EraseColor, false>,
    span<Op::EraseColor, true>,
    bilinearFetch,
    resampleRow,
    lerpRows,
    lerpOver,
    overSolid,
};

// GL factor for one channel c (3 = alpha) of premultiplied source s over destination d, 0..255.
uint32_t factor(uint32_t f, int c, const uint8_t* s, const uint8_t* d) {
  switch (f) {
    case gl::ZERO:
      return 0;
    case gl::ONE:
      return 255;
    case gl::SRC_COLOR:
      return s[c];
    case gl::ONE_MINUS_SRC_COLOR:
      return 255u - s[c];
    case gl::SRC_ALPHA:
      return s[3];
    case gl::ONE_MINUS_SRC_ALPHA:
      return 255u - s[3];
    case gl::DST_ALPHA:
      return d[3];
    case gl::ONE_MINUS_DST_ALPHA:
      return 255u - d[3];
    case gl::DST_COLOR:
      return d[c];
    case gl::ONE_MINUS_DST_COLOR:
      return 255u - d[c];
    case gl::SRC_ALPHA_SATURATE:
      return c == 3 ? 255u : std::min<uint32_t>(s[3], 255u - d[3]);
    default:
      return 0;  // not a GL factor: contributes nothing
  }
}

}  // namespace

const KernelSet& plainKernels() { return kPlain; }

void planBlocks(int32_t* blockStart, uint8_t* blockLoads, int32_t* left, int32_t* right, int16_t* spread,
                const int32_t* columns, const uint16_t* weights, int padded, int rowWidth) {
  for (int b = 0; b < padded / kBlock; ++b) {
    int l[kBlock], r[kBlock];
    uint16_t w[kBlock];
    for (int k = 0; k < kBlock; ++k) {
      const int i = b * kBlock + k;
      const bool full = weights[i] == 256;
      l[k] = columns[i] + (full ? 1 : 0);
      r[k] = columns[i] + 1;
      w[k] = full ? 0 : weights[i];
    }
    const int lo = *std::min_element(l, l + kBlock), hi = *std::max_element(r, r + kBlock);
    // Near the row's end the window slides left so that it stays inside the row.
    int start = std::min(lo, rowWidth - 9), loads = 0;
    if (start >= 0) {
      bool fits = true;
      for (int k = 0; k < kBlock; ++k) fits = fits && l[k] - start <= 7 && r[k] - start >= 1 && r[k] - start <= 8;
      if (fits) loads = 1;
    }
    for (int n = 2; !loads && n <= kMaxBlockLoads; ++n) {
      start = std::min(lo, rowWidth - 8 * n);
      if (start >= 0 && hi - start <= 8 * n - 1) loads = n;
    }
    if (!loads) start = 0;  // a gathering block reads the row at its columns
    blockStart[b] = start;
    blockLoads[b] = static_cast<uint8_t>(loads);
    for (int k = 0; k < kBlock; ++k) {
      left[b * kBlock + k] = l[k] - start;
      right[b * kBlock + k] = r[k] - start;
      // Lanes of pixel k: pixels 0, 1 then 4, 5 in the first sixteen, 2, 3 then 6, 7 in the next.
      const int half = (k >> 1) & 1, lane = (k >> 2) * 2 + (k & 1);
      for (int c = 0; c < 4; ++c)
        spread[b * 32 + half * 16 + lane * 4 + c] = static_cast<int16_t>(w[k] << 7);
    }
  }
}

void blendSpanGeneric(uint8_t* dst, const uint8_t* src, int n, const uint8_t* tint, bool tinted,
                      BlendFunc blend) {
  uint32_t srcFactor = blend.src == gl::SRC_ALPHA ? gl::ONE : blend.src;
  for (int i = 0; i < n; ++i) {
    uint8_t s[4];
    if (tinted) {
      modulatePixel(s, src + i * 4, tint);
    } else {
      std::memcpy(s, src + i * 4, 4);
    }
    uint8_t* d = dst + i * 4;
    uint8_t out[4];
    for (int c = 0; c < 4; ++c) {
      uint32_t sum = s[c] * factor(srcFactor, c, s, d) + d[c] * factor(blend.dst, c, s, d);
      out[c] = sat8((sum + 127u) / 255u);
    }
    std::memcpy(d, out, 4);
  }
}

}  // namespace engine::cpu
