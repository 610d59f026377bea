// Portable kernels: plain C++ for any processor. Pixels go in blocks of eight: a block whose
// source is all transparent (or, for over, all opaque) takes a shortcut, the others run
// branch-free fixed-length loops that the compiler can vectorise.
#include <algorithm>

#include "engine/render/cpu/kernels.h"

namespace engine::cpu {
namespace {

constexpr int kBlock = 8;

enum class Op { Over, Add, Copy, EraseAlpha, EraseColor };

bool allZero(const uint8_t* s, int n) {
  uint32_t any = 0;
  for (int i = 0; i < n * 4; ++i) any |= s[i];
  return any == 0;
}

bool allOpaque(const uint8_t* s, int n) {
  uint32_t all = 255;
  for (int i = 0; i < n; ++i) all &= s[i * 4 + 3];
  return all == 255;
}

template <Op kOp>
void blendBlock(uint8_t* d, const uint8_t* s, int n) {
  if constexpr (kOp == Op::Copy) {
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
    return;
  } else {
    if (allZero(s, n)) return;  // a transparent source leaves every one of these ops unchanged
    if constexpr (kOp == Op::Over) {
      if (allOpaque(s, n)) {
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
        return;
      }
    }
    if (n == kBlock) {
      uint16_t f[kBlock * 4];
      if constexpr (kOp == Op::Over || kOp == Op::EraseAlpha) {
        for (int i = 0; i < kBlock * 4; ++i) f[i] = static_cast<uint16_t>(255 - s[(i & ~3) + 3]);
      } else if constexpr (kOp == Op::EraseColor) {
        for (int i = 0; i < kBlock * 4; ++i) f[i] = static_cast<uint16_t>(255 - s[i]);
      }
      for (int i = 0; i < kBlock * 4; ++i) {
        uint32_t r;
        if constexpr (kOp == Op::Add) {
          r = uint32_t{s[i]} + d[i];
        } else if constexpr (kOp == Op::Over) {
          r = s[i] + div255(uint32_t{d[i]} * f[i]);
        } else {
          r = div255(uint32_t{d[i]} * f[i]);
        }
        d[i] = static_cast<uint8_t>(r > 255u ? 255u : r);
      }
      return;
    }
    for (int i = 0; i < n; ++i) {
      if constexpr (kOp == Op::Over) overPixel(d + i * 4, s + i * 4);
      if constexpr (kOp == Op::Add) addPixel(d + i * 4, s + i * 4);
      if constexpr (kOp == Op::EraseAlpha) eraseAlphaPixel(d + i * 4, s + i * 4);
      if constexpr (kOp == Op::EraseColor) eraseColorPixel(d + i * 4, s + i * 4);
    }
  }
}

template <Op kOp, bool kTint>
void row(uint8_t* dst, const uint8_t* src, int n, const uint8_t* tint) {
  if constexpr (!kTint && kOp == Op::Copy) {
    std::memcpy(dst, src, static_cast<size_t>(n) * 4);
    return;
  }
  uint8_t tinted[kBlock * 4];
  for (int i = 0; i < n; i += kBlock) {
    int m = std::min(kBlock, n - i);
    const uint8_t* s = src + i * 4;
    if constexpr (kTint) {
      if (kOp != Op::Copy && allZero(s, m)) continue;
      for (int k = 0; k < m * 4; ++k) tinted[k] = static_cast<uint8_t>(div255(uint32_t{s[k]} * tint[k & 3]));
      s = tinted;
    }
    blendBlock<kOp>(dst + i * 4, s, m);
  }
}

template <Op kOp, bool kTint>
void span(uint8_t* dst, ptrdiff_t dstStride, const uint8_t* src, ptrdiff_t srcStride, int n, int rows,
          const uint8_t* tint) {
  for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride) row<kOp, kTint>(dst, src, n, tint);
}

void bilinearFetch(uint8_t* out, int n, const SampleSource& src, int32_t s, int32_t t, int32_t ds,
                   int32_t dt) {
  for (int i = 0; i < n; ++i, s += ds, t += dt) bilinearPixel(out + i * 4, src, s, t);
}

const KernelSet kPortable = {
    "portable",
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

const KernelSet& portableKernels() { return kPortable; }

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
