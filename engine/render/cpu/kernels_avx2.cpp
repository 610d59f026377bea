// AVX2 kernels: eight pixels per step, the same integer formulas as pixel_ops.h. Only the
// functions of this file are compiled for AVX2 (by a target pragma, gcc's or clang's, after
// every standard header is included, so no AVX2 copy of a shared inline function can leak into
// the rest of the program, as a file-wide -mavx2 would let it); the renderer calls them only
// after checking the processor.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/render/cpu/kernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
// Blends runs of premultiplied RGBA8 pixels and produces source runs by bilinear sampling or row
// interpolation, all reached through the table kAvx2. Blending goes from span to row to blend8,
// with blendPixels taking the pixels left after the last group of eight. bilinearFetch,
// resampleRow and lerpRows write interpolated pixels, while lerpOver and overSolid blend into the
// target themselves. The kernels share no mutable state: each call builds its own Consts and
// passes it down to the helpers. avx2Kernels must approve the processor before anything in the
// table runs, and bestKernels falls back to the portable set when it does not.
#define BW_HAVE_AVX2_KERNELS 1
#include <immintrin.h>
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace engine::cpu {
namespace {

using Op = SpanOp;

// Built inside each kernel call and passed by reference. A namespace-scope object would be
// constructed at program start, running AVX2 instructions before the processor check.
struct Consts {
  __m256i zero, ones, alphaMask, c128, c257, alphaShuffle;
  // alphaShuffle spreads byte 3 of each pixel over its four bytes. Its indices repeat after
  // sixteen entries because the byte shuffle works within each 128-bit half.
  Consts()
      : zero(_mm256_setzero_si256()),
        ones(_mm256_set1_epi32(-1)),
        alphaMask(_mm256_set1_epi32(static_cast<int>(0xFF000000u))),
        c128(_mm256_set1_epi16(128)),
        c257(_mm256_set1_epi16(257)),
        alphaShuffle(_mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,  //
                                      3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15)) {}
};

// div255(a * b) for each of the 32 bytes.
inline __m256i mulBytes(__m256i a, __m256i b, const Consts& k) {
  // Products need 16 bits, so the bytes are widened in two halves; the unpacks and the final pack
  // both work per 128-bit half, which restores the pixel order.
  __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(a, k.zero), _mm256_unpacklo_epi8(b, k.zero));
  __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(a, k.zero), _mm256_unpackhi_epi8(b, k.zero));
  // Rounded division by 255 as ((x + 128) * 257) >> 16. For 128 * 128 = 16384 this gives 16512 *
  // 257 >> 16 = 64. The largest sum, 65025 + 128 = 65153, still fits an unsigned lane.
  lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, k.c128), k.c257);
  hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, k.c128), k.c257);
  return _mm256_packus_epi16(lo, hi);
}

// lerp8 in 16-bit lanes: (a (256 - w) + b w + 128) >> 8, with va = 256 - w.
inline __m256i lerp16(__m256i a, __m256i b, __m256i va, __m256i wb, const Consts& k) {
  // va + wb must be 256, so the sum stays at or below 255 * 256 + 128 = 65408 and fits an unsigned
  // lane. With a = 10, b = 20, w = 64: (1920 + 1280 + 128) >> 8 = 13.
  __m256i r = _mm256_add_epi16(_mm256_mullo_epi16(a, va), _mm256_mullo_epi16(b, wb));
  return _mm256_srli_epi16(_mm256_add_epi16(r, k.c128), 8);
}

// Flipping all bits of a byte gives 255 minus it, so a pixel of alpha 200 yields 55 in all four
// channels, ready for mulBytes.
inline __m256i inverseAlpha(__m256i s, const Consts& k) {
  return _mm256_xor_si256(_mm256_shuffle_epi8(s, k.alphaShuffle), k.ones);
}

// Blends one group of eight pixels; s is already tinted if a tint applies. The operation is a
// template argument, so each instance keeps just its own branch.
template <Op kOp>
inline void blend8(uint8_t* dp, __m256i s, const Consts& k) {
  auto* d8 = reinterpret_cast<__m256i*>(dp);
  if constexpr (kOp == Op::Copy) {
    _mm256_storeu_si256(d8, s);
  } else {
    // Tests all bytes rather than alpha alone, because Add and EraseColor also act on colour: a
    // pixel with red 40 and alpha 0 still changes the target.
    if (_mm256_testz_si256(s, s)) return;
    if constexpr (kOp == Op::Over) {
      __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(s, k.alphaMask), k.alphaMask);
      // The mask is -1 when all 32 bytes compare equal, that is when all eight alphas are 255. The
      // target's factor is then 0, so storing the source gives the formula's result without
      // reading the target.
      if (_mm256_movemask_epi8(opaque) == -1) {
        _mm256_storeu_si256(d8, s);
        return;
      }
    }
    __m256i d = _mm256_loadu_si256(d8);
    // Source 100 with alpha 128 over target 200: 200 * 127 / 255 rounds to 100, and the sum is
    // 200. The saturating add does the clamping to 255.
    if constexpr (kOp == Op::Over) d = _mm256_adds_epu8(s, mulBytes(d, inverseAlpha(s, k), k));
    if constexpr (kOp == Op::Add) d = _mm256_adds_epu8(s, d);
    if constexpr (kOp == Op::EraseAlpha) {
      __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(s, k.alphaMask), k.alphaMask);
      // An opaque group has a factor of 0 throughout, so zero is stored without the
      // multiplication.
      d = _mm256_movemask_epi8(opaque) == -1 ? k.zero : mulBytes(d, inverseAlpha(s, k), k);
    }
    // Here each channel is scaled by the inverse of the same source channel, not by the inverse of
    // alpha.
    if constexpr (kOp == Op::EraseColor) d = mulBytes(d, _mm256_xor_si256(s, k.ones), k);
    _mm256_storeu_si256(d8, d);
  }
}

// Works through one row in falling step sizes: sixteen pixels where a shared test can pay off,
// then eight, then the scalar tail. i carries the position from one stage to the next.
template <Op kOp, bool kTint>
inline void row(uint8_t* dst, const uint8_t* src, int n, const uint8_t* tint, __m256i tintV,
                const Consts& k) {
  // An untinted copy needs no arithmetic. memcpy requires that the source and target runs do not
  // overlap.
  if constexpr (!kTint && kOp == Op::Copy) {
    std::memcpy(dst, src, static_cast<size_t>(n) * 4);
    return;
  }
  int i = 0;
  if constexpr (!kTint && kOp != Op::Copy) {
    // Sixteen at a time: one test skips 64 transparent bytes, or copies 64 opaque ones (over).
    for (; i + 16 <= n; i += 16) {
      __m256i s0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
      __m256i s1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4 + 32));
      __m256i any = _mm256_or_si256(s0, s1);
      if (_mm256_testz_si256(any, any)) continue;
      if constexpr (kOp == Op::Over) {
        // The AND keeps an alpha of 255 only where both registers have 255 in that position, so
        // one comparison covers sixteen pixels.
        __m256i both = _mm256_and_si256(_mm256_and_si256(s0, s1), k.alphaMask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(both, k.alphaMask)) == -1) {
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4), s0);
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4 + 32), s1);
          continue;
        }
      }
      // A mixed group goes on as two halves, and blend8 tests each again: one clear half can still
      // be skipped beside a half that needs blending.
      blend8<kOp>(dst + i * 4, s0, k);
      blend8<kOp>(dst + i * 4 + 32, s1, k);
    }
  }
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
    if constexpr (kTint) {
      // Clear pixels stay clear under any tint, so the multiplication can be skipped. Copy is
      // excluded because its clear pixels must overwrite the target.
      if (kOp != Op::Copy && _mm256_testz_si256(s, s)) continue;
      s = mulBytes(s, tintV, k);
    }
    blend8<kOp>(dst + i * 4, s, k);
  }
  if (i < n) {
    // At most seven pixels remain, which fits tmp. They are handled bytewise so that nothing
    // beyond pixel n is read or written.
    uint8_t tmp[8 * 4];
    const uint8_t* s = src + i * 4;
    if constexpr (kTint) {
      // s starts on a pixel boundary, so j & 3 is the channel number and picks the matching
      // multiplier.
      for (int j = 0; j < (n - i) * 4; ++j)
        tmp[j] = static_cast<uint8_t>(div255(uint32_t{s[j]} * tint[j & 3]));
      s = tmp;
    }
    blendPixels<kOp>(dst + i * 4, s, n - i);
  }
}

template <Op kOp, bool kTint>
void span(uint8_t* dst, ptrdiff_t dstStride, const uint8_t* src, ptrdiff_t srcStride, int n, int rows,
          const uint8_t* tint) {
  // The constants and the widened tint are prepared once for the whole rectangle, not per row.
  const Consts k;
  __m256i tintV = k.zero;
  // An untinted instance does not read through tint at all.
  if constexpr (kTint) {
    uint32_t t;
    std::memcpy(&t, tint, 4);
    tintV = _mm256_set1_epi32(static_cast<int>(t));
  }
  for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride)
    row<kOp, kTint>(dst, src, n, tint, tintV, k);
}

// Eight bilinear samples per step: four gathers (the corners), then the two lerps in 16-bit lanes.
void bilinearFetch(uint8_t* out, int n, const SampleSource& src, int32_t s, int32_t t, int32_t ds,
                   int32_t dt) {
  const Consts k;
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // Lane j starts at s + j * ds. With ds = 32768, half a texel, the lanes cover offsets 0 to 3.5
  // texels and each step then moves all of them by 4.
  __m256i sv = _mm256_add_epi32(_mm256_set1_epi32(s), _mm256_mullo_epi32(lane, _mm256_set1_epi32(ds)));
  __m256i tv = _mm256_add_epi32(_mm256_set1_epi32(t), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dt)));
  const __m256i sStep = _mm256_set1_epi32(ds * 8), tStep = _mm256_set1_epi32(dt * 8);
  // x1 and y1 are the last texels allowed, not one past them. The bounds must stay below 32768 for
  // the 16.16 value to fit 32 bits.
  const __m256i sMin = _mm256_set1_epi32(src.x0 * 65536), sMax = _mm256_set1_epi32(src.x1 * 65536);
  const __m256i tMin = _mm256_set1_epi32(src.y0 * 65536), tMax = _mm256_set1_epi32(src.y1 * 65536);
  const __m256i x1 = _mm256_set1_epi32(src.x1), y1 = _mm256_set1_epi32(src.y1);
  // Counts pixels, not bytes: it is combined with the column, and the gathers scale the sum by 4.
  const __m256i stride = _mm256_set1_epi32(src.stride);
  const __m256i one = _mm256_set1_epi32(1), fracMask = _mm256_set1_epi32(0xFF);
  const __m256i c256 = _mm256_set1_epi16(256);
  const int* base = reinterpret_cast<const int*>(src.pixels);

  // Each step stores eight whole pixels even if fewer are wanted, which is why out needs its
  // rounded-up room.
  for (int i = 0; i < n; i += 8) {
    // Only the clamped copies are limited; sv and tv keep stepping unclamped, so samples that
    // start outside the box enter it at the right position.
    __m256i sc = _mm256_min_epi32(_mm256_max_epi32(sv, sMin), sMax);
    __m256i tc = _mm256_min_epi32(_mm256_max_epi32(tv, tMin), tMax);
    sv = _mm256_add_epi32(sv, sStep);
    tv = _mm256_add_epi32(tv, tStep);
    __m256i ix = _mm256_srai_epi32(sc, 16), iy = _mm256_srai_epi32(tc, 16);
    // At the last column the right neighbour would lie outside the box, so the column is used
    // twice. The row below is limited in the same way.
    __m256i ix1 = _mm256_min_epi32(_mm256_add_epi32(ix, one), x1);
    __m256i row0 = _mm256_mullo_epi32(iy, stride);
    __m256i row1 = _mm256_mullo_epi32(_mm256_min_epi32(_mm256_add_epi32(iy, one), y1), stride);
    __m256i tl = _mm256_i32gather_epi32(base, _mm256_add_epi32(row0, ix), 4);
    __m256i tr = _mm256_i32gather_epi32(base, _mm256_add_epi32(row0, ix1), 4);
    __m256i bl = _mm256_i32gather_epi32(base, _mm256_add_epi32(row1, ix), 4);
    __m256i br = _mm256_i32gather_epi32(base, _mm256_add_epi32(row1, ix1), 4);

    // Each pixel's weight repeated over its four 16-bit channel lanes, in unpack order.
    __m256i fx = _mm256_and_si256(_mm256_srli_epi32(sc, 8), fracMask);
    // The weight is the top eight bits of the fraction: 2.75 is 0x2C000, which gives texel 2 and
    // weight 0xC0 = 192 of 256.
    __m256i fy = _mm256_and_si256(_mm256_srli_epi32(tc, 8), fracMask);
    // Copies the weight into both 16-bit halves of its lane; unpacking the register with itself
    // then yields the four channel lanes.
    fx = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16));
    fy = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
    __m256i wxLo = _mm256_unpacklo_epi32(fx, fx), wxHi = _mm256_unpackhi_epi32(fx, fx);
    __m256i wyLo = _mm256_unpacklo_epi32(fy, fy), wyHi = _mm256_unpackhi_epi32(fy, fy);
    __m256i vxLo = _mm256_sub_epi16(c256, wxLo), vxHi = _mm256_sub_epi16(c256, wxHi);
    __m256i vyLo = _mm256_sub_epi16(c256, wyLo), vyHi = _mm256_sub_epi16(c256, wyHi);

    __m256i topLo = lerp16(_mm256_unpacklo_epi8(tl, k.zero), _mm256_unpacklo_epi8(tr, k.zero), vxLo, wxLo, k);
    __m256i topHi = lerp16(_mm256_unpackhi_epi8(tl, k.zero), _mm256_unpackhi_epi8(tr, k.zero), vxHi, wxHi, k);
    __m256i botLo = lerp16(_mm256_unpacklo_epi8(bl, k.zero), _mm256_unpacklo_epi8(br, k.zero), vxLo, wxLo, k);
    __m256i botHi = lerp16(_mm256_unpackhi_epi8(bl, k.zero), _mm256_unpackhi_epi8(br, k.zero), vxHi, wxHi, k);
    // The horizontal results are already rounded to whole values here. Merging both steps into one
    // rounding would break byte equality with the separable path.
    __m256i lo = lerp16(topLo, botLo, vyLo, wyLo, k);
    __m256i hi = lerp16(topHi, botHi, vyHi, wyHi, k);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * 4), _mm256_packus_epi16(lo, hi));
  }
}

inline __m256i load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }

// Lane i of (a, b) by the index's bit 3, lanes by its low three bits: a 16-pixel window.
inline __m256i pick2(__m256i a, __m256i b, __m256i idx) {
  // The permute looks at the low three index bits and the blend at the sign bit, where the shift
  // by 28 puts bit 3. Index 11 is 8 + 3, so it takes lane 3 of b.
  return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(_mm256_permutevar8x32_epi32(a, idx)),
                                              _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(b, idx)),
                                              _mm256_castsi256_ps(_mm256_slli_epi32(idx, 28))));
}

// The same over 24 or 32 pixels in three or four registers, by the index's bit 4 next.
inline __m256i pick3(__m256i a, __m256i b, __m256i c, __m256i idx) {
  // The shift by 27 brings bit 4 to the sign. Index 18 takes lane 2 of c; indices must stay below
  // 24, since bit 3 is ignored for c.
  return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(pick2(a, b, idx)),
                                              _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(c, idx)),
                                              _mm256_castsi256_ps(_mm256_slli_epi32(idx, 27))));
}
inline __m256i pick4(__m256i a, __m256i b, __m256i c, __m256i d, __m256i idx) {
  // Index 29 has bits 4 and 3 set, which selects d, and its low bits select lane 5: pixel 24 + 5
  // of the window.
  return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(pick2(a, b, idx)),
                                              _mm256_castsi256_ps(pick2(c, d, idx)),
                                              _mm256_castsi256_ps(_mm256_slli_epi32(idx, 27))));
}

// Eight pixels per step. A block whose source pixels lie close together (any stretch, a squeeze
// down to about a quarter) loads its window of the row and shuffles each pixel's pair into
// place; only the blocks of a steeper squeeze, or of a window that would leave the row, gather.
// The interpolation is lerpRows' (weights below 256, the plan's spread weights).
void resampleRow(uint8_t* out, const uint8_t* row, const ColumnPlan& plan, int n) {
  const Consts k;
  const int* base = reinterpret_cast<const int*>(row);
  const __m256i one = _mm256_set1_epi32(1);
  for (int i = 0, b = 0; i < n; i += 8, ++b) {
    // Eight entries are read even for a short last block, so the plan's padding has to be there.
    const __m256i li = load(plan.left + i), ri = load(plan.right + i);
    const uint8_t* window = row + static_cast<ptrdiff_t>(plan.blockStart[b]) * 4;
    __m256i left, right;
    switch (plan.blockLoads[b]) {
      case 1:
        left = _mm256_permutevar8x32_epi32(load(window), li);
        // The second load starts one pixel later, so right indices 1 to 8 become lanes 0 to 7.
        // That reaches the ninth pixel with two loads and no blend.
        right = _mm256_permutevar8x32_epi32(load(window + 4), _mm256_sub_epi32(ri, one));
        break;
      case 2: {
        const __m256i v0 = load(window), v1 = load(window + 32);
        left = pick2(v0, v1, li);
        right = pick2(v0, v1, ri);
        break;
      }
      case 0:
        // For a gathering block, left and right count from the start of the row, so base is used
        // and not window.
        left = _mm256_i32gather_epi32(base, li, 4);
        right = _mm256_i32gather_epi32(base, ri, 4);
        break;
      case 3: {
        const __m256i v0 = load(window), v1 = load(window + 32), v2 = load(window + 64);
        left = pick3(v0, v1, v2, li);
        right = pick3(v0, v1, v2, ri);
        break;
      }
      default: {
        static_assert(kMaxBlockLoads == 4, "a window of more registers needs a case of its own");
        const __m256i v0 = load(window), v1 = load(window + 32), v2 = load(window + 64), v3 = load(window + 96);
        left = pick4(v0, v1, v2, v3, li);
        right = pick4(v0, v1, v2, v3, ri);
        break;
      }
    }
    // Each block owns 32 weights of 16 bits, the first sixteen in the order of the low unpack and
    // the rest in that of the high one.
    const __m256i wLo = load(plan.spread + i * 4), wHi = load(plan.spread + i * 4 + 16);
    const __m256i aLo = _mm256_unpacklo_epi8(left, k.zero), aHi = _mm256_unpackhi_epi8(left, k.zero);
    // With left 10, right 20 and weight 64, the stored weight is 8192 and (10 * 8192 + 16384) >>
    // 15 = 3, giving 13. The difference may be negative, so it is taken in signed 16-bit lanes.
    const __m256i lo =
        _mm256_add_epi16(aLo, _mm256_mulhrs_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(right, k.zero), aLo), wLo));
    const __m256i hi =
        _mm256_add_epi16(aHi, _mm256_mulhrs_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(right, k.zero), aHi), wHi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * 4), _mm256_packus_epi16(lo, hi));
  }
}

// lerp8(a, b, w) = a + (((b - a) w + 128) >> 8), the shift rounding down; with w < 256 that is
// a + mulhrs(b - a, w << 7), whose rounding ((x + 2^14) >> 15) is the same step scaled by 128.
void lerpRows(uint8_t* out, const uint8_t* top, const uint8_t* bottom, uint32_t w, int n) {
  const Consts k;
  int i = 0;
  // A weight of 256 shifted by 7 is 32768, which a signed 16-bit lane cannot hold. Such a row is
  // left entirely to the scalar loop.
  if (w < 256) {
    const __m256i w7 = _mm256_set1_epi16(static_cast<int16_t>(w << 7));
    for (; i + 8 <= n; i += 8) {
      __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i * 4));
      __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i * 4));
      __m256i any = _mm256_or_si256(t, b);
      if (_mm256_testz_si256(any, any)) {  // clear above and below: clear
        // The zeros must be written, since out may still hold other pixels.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * 4), k.zero);
        continue;
      }
      __m256i tLo = _mm256_unpacklo_epi8(t, k.zero), tHi = _mm256_unpackhi_epi8(t, k.zero);
      __m256i lo = _mm256_add_epi16(
          tLo, _mm256_mulhrs_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(b, k.zero), tLo), w7));
      __m256i hi = _mm256_add_epi16(
          tHi, _mm256_mulhrs_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(b, k.zero), tHi), w7));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * 4), _mm256_packus_epi16(lo, hi));
    }
  }
  // Finishes the last pixels one byte at a time, so exactly n pixels are written even when out is
  // the target itself.
  for (int j = i * 4; j < n * 4; ++j) out[j] = static_cast<uint8_t>(lerp8(top[j], bottom[j], w));
}

// Eight pixels per step, kept in 16-bit lanes from the interpolation to the blend.
void lerpOver(uint8_t* dst, const uint8_t* top, const uint8_t* bottom, uint32_t w, int n) {
  const Consts k;
  const __m256i c255 = _mm256_set1_epi16(255);
  int i = 0;
  if (w < 256) {
    const __m256i w7 = _mm256_set1_epi16(static_cast<int16_t>(w << 7));
    for (; i + 8 <= n; i += 8) {
      __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i * 4));
      __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i * 4));
      __m256i any = _mm256_or_si256(t, b);
      if (_mm256_testz_si256(any, any)) continue;  // a clear source changes nothing
      __m256i tLo = _mm256_unpacklo_epi8(t, k.zero), tHi = _mm256_unpackhi_epi8(t, k.zero);
      __m256i sLo = _mm256_add_epi16(
          tLo, _mm256_mulhrs_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(b, k.zero), tLo), w7));
      __m256i sHi = _mm256_add_epi16(
          tHi, _mm256_mulhrs_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(b, k.zero), tHi), w7));
      uint8_t* d8 = dst + i * 4;
      // Two alphas of 255 interpolate to 255 at any weight, so the result replaces the target
      // without loading it.
      __m256i both = _mm256_and_si256(_mm256_and_si256(t, b), k.alphaMask);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(both, k.alphaMask)) == -1) {  // opaque above and below
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d8), _mm256_packus_epi16(sLo, sHi));
        continue;
      }
      __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d8));
      // The 0xFF shuffles repeat lane 3 of each pixel, its interpolated alpha, over its four
      // lanes; the XOR turns that into 255 - alpha.
      __m256i iaLo = _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xFF), 0xFF), c255);
      __m256i iaHi = _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xFF), 0xFF), c255);
      __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, k.zero), iaLo);
      __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, k.zero), iaHi);
      lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, k.c128), k.c257);
      hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, k.c128), k.c257);
      // The 16-bit sums can reach 510, and the pack clamps them to 255 as a saturating byte add
      // would.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d8),
                          _mm256_packus_epi16(_mm256_add_epi16(sLo, lo), _mm256_add_epi16(sHi, hi)));
    }
  }
  if (i < n) {
    uint8_t run[8 * 4];
    // Usually one short run, but with w = 256 the whole row comes through here, so it is cut into
    // pieces that fit run.
    for (int j0 = i; j0 < n; j0 += 8) {
      const int m = n - j0 < 8 ? n - j0 : 8;
      for (int j = 0; j < m * 4; ++j)
        run[j] = static_cast<uint8_t>(lerp8(top[j0 * 4 + j], bottom[j0 * 4 + j], w));
      blendPixels<Op::Over>(dst + j0 * 4, run, m);
    }
  }
}

void overSolid(uint8_t* dst, int n, uint32_t pixel) {
  const Consts k;
  const __m256i s = _mm256_set1_epi32(static_cast<int>(pixel));
  // All eight pixels are equal, so the low half of the unpack serves both halves of the target
  // below.
  const __m256i ia = _mm256_unpacklo_epi8(inverseAlpha(s, k), k.zero);  // the same for every pixel
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i * 4));
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, k.zero), ia);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, k.zero), ia);
    lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, k.c128), k.c257);
    hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, k.c128), k.c257);
    // No special cases are needed: an opaque pixel has a factor of 0 and replaces the target, and
    // an all-zero one has 255 and leaves it as it was.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4),
                        _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi)));
  }
  uint8_t run[8 * 4];
  // At most seven pixels remain, so eight copies of the colour are enough for the tail.
  for (int j = 0; j < 8; ++j) storePixel(run + j * 4, pixel);
  blendPixels<Op::Over>(dst + i * 4, run, n - i);
}

// The entries are matched to KernelSet's fields by position. Many share a type, so two swapped
// entries would still compile.
const KernelSet kAvx2 = {
    "avx2",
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

}  // namespace
}  // namespace engine::cpu

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

namespace engine::cpu {

// Stands after the target options are popped, because it has to run on processors without AVX2.
const KernelSet* avx2Kernels() {
#ifdef BW_HAVE_AVX2_KERNELS
  // The processor is asked on the first call, and later calls reuse the answer.
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported ? &kAvx2 : nullptr;
#else
  return nullptr;
#endif
}

const KernelSet& bestKernels() {
  // The choice is made once and refers to a static table, so the reference stays valid for callers
  // to keep.
  static const KernelSet& best = avx2Kernels() ? *avx2Kernels() : portableKernels();
  return best;
}

}  // namespace engine::cpu
