// SSE2 kernels: what an x86-64 processor without AVX2 runs (SSE2 is part of x86-64, so this is
// the baseline instruction set and needs no check at run time). Four pixels per register, the
// same integer formulas as pixel_ops.h, so the bytes equal the plain and the AVX2 kernels'.
// Other processors build the plain set instead (kernels_portable.cpp); the bilinear fetcher of
// rotated quads is the plain one here too.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/render/cpu/kernels.h"

#if defined(__SSE2__)
#define BW_HAVE_SSE2_KERNELS 1
#include <emmintrin.h>

namespace engine::cpu {
namespace {

using Op = SpanOp;

struct Consts {
  __m128i zero = _mm_setzero_si128();
  __m128i ones = _mm_set1_epi32(-1);
  __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  __m128i c128 = _mm_set1_epi16(128);
  __m128i c255 = _mm_set1_epi16(255);
  __m128i c256 = _mm_set1_epi16(256);
  __m128i c257 = _mm_set1_epi16(257);
};

inline __m128i load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

inline bool allZero(__m128i s, const Consts& k) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(s, k.zero)) == 0xFFFF;
}
inline bool allOpaque(__m128i s, const Consts& k) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, k.alphaMask), k.alphaMask)) == 0xFFFF;
}

// div255 of 16-bit products: mulhi(x + 128, 257).
inline __m128i div255w(__m128i x, const Consts& k) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, k.c128), k.c257);
}

// div255(a * b) for each of the 16 bytes.
inline __m128i mulBytes(__m128i a, __m128i b, const Consts& k) {
  __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(a, k.zero), _mm_unpacklo_epi8(b, k.zero));
  __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(a, k.zero), _mm_unpackhi_epi8(b, k.zero));
  return _mm_packus_epi16(div255w(lo, k), div255w(hi, k));
}

// 255 - alpha of each of the two pixels in 16-bit lanes, over all four of its lanes.
inline __m128i inverseAlphas16(__m128i s16, const Consts& k) {
  return _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF), k.c255);
}

// div255(d * (255 - alpha of s)) for four pixels: each pixel's 255 - alpha spread over its
// 16-bit half-words with whole-register shifts, then over the lanes of the two unpacked halves.
inline __m128i scaleByInverseAlpha(__m128i d, __m128i s, const Consts& k) {
  __m128i ia = _mm_srli_epi32(_mm_xor_si128(s, k.ones), 24);
  ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
  __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, k.zero), _mm_unpacklo_epi32(ia, ia));
  __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, k.zero), _mm_unpackhi_epi32(ia, ia));
  return _mm_packus_epi16(div255w(lo, k), div255w(hi, k));
}

// Over of a tinted source in one pass, kept in 16-bit lanes between the two products:
// s' = div255(s * tint), d = s' + div255(d * (255 - alpha of s')), saturated by the pack.
inline __m128i tintedOver(__m128i d, __m128i s, __m128i tint16, const Consts& k) {
  __m128i sLo = div255w(_mm_mullo_epi16(_mm_unpacklo_epi8(s, k.zero), tint16), k);
  __m128i sHi = div255w(_mm_mullo_epi16(_mm_unpackhi_epi8(s, k.zero), tint16), k);
  __m128i lo = div255w(_mm_mullo_epi16(_mm_unpacklo_epi8(d, k.zero), inverseAlphas16(sLo, k)), k);
  __m128i hi = div255w(_mm_mullo_epi16(_mm_unpackhi_epi8(d, k.zero), inverseAlphas16(sHi, k)), k);
  return _mm_packus_epi16(_mm_add_epi16(sLo, lo), _mm_add_epi16(sHi, hi));
}

// (a (256 - w) + b w + 128) >> 8 in 16-bit lanes, with v = 256 - w.
inline __m128i lerp16(__m128i a, __m128i b, __m128i v, __m128i w, const Consts& k) {
  __m128i r = _mm_add_epi16(_mm_mullo_epi16(a, v), _mm_mullo_epi16(b, w));
  return _mm_srli_epi16(_mm_add_epi16(r, k.c128), 8);
}

// Four pixels of a non-trivial block (neither skipped nor copied by the caller's shortcuts).
template <Op kOp>
inline __m128i blended(__m128i d, __m128i s, const Consts& k) {
  if constexpr (kOp == Op::Over) return _mm_adds_epu8(s, scaleByInverseAlpha(d, s, k));
  if constexpr (kOp == Op::Add) return _mm_adds_epu8(s, d);
  if constexpr (kOp == Op::EraseAlpha) return scaleByInverseAlpha(d, s, k);
  if constexpr (kOp == Op::EraseColor) return mulBytes(d, _mm_xor_si128(s, k.ones), k);
  return s;
}

template <Op kOp>
inline void blend4(uint8_t* dp, __m128i s, const Consts& k) {
  if constexpr (kOp == Op::Copy) {
    store(dp, s);
  } else {
    if (allZero(s, k)) return;  // a transparent source leaves every one of these ops unchanged
    if constexpr (kOp == Op::Over) {
      if (allOpaque(s, k)) {
        store(dp, s);
        return;
      }
    }
    store(dp, blended<kOp>(load(dp), s, k));
  }
}

template <Op kOp, bool kTint>
inline void row(uint8_t* dst, const uint8_t* src, int n, const uint8_t* tint, __m128i tintV, __m128i tint16,
                const Consts& k) {
  if constexpr (!kTint && kOp == Op::Copy) {
    std::memcpy(dst, src, static_cast<size_t>(n) * 4);
    return;
  }
  int i = 0;
  if constexpr (!kTint && kOp != Op::Copy) {
    // Sixteen at a time: one test skips 64 transparent bytes, or copies 64 opaque ones (over).
    for (; i + 16 <= n; i += 16) {
      const uint8_t* s = src + i * 4;
      uint8_t* d = dst + i * 4;
      __m128i s0 = load(s), s1 = load(s + 16), s2 = load(s + 32), s3 = load(s + 48);
      __m128i any = _mm_or_si128(_mm_or_si128(s0, s1), _mm_or_si128(s2, s3));
      if (allZero(any, k)) continue;
      if constexpr (kOp == Op::Over) {
        __m128i all = _mm_and_si128(_mm_and_si128(s0, s1), _mm_and_si128(s2, s3));
        if (allOpaque(all, k)) {
          store(d, s0), store(d + 16, s1), store(d + 32, s2), store(d + 48, s3);
          continue;
        }
      }
      // A mixed run: no further tests (a transparent source pixel blends to the same bytes).
      store(d, blended<kOp>(load(d), s0, k));
      store(d + 16, blended<kOp>(load(d + 16), s1, k));
      store(d + 32, blended<kOp>(load(d + 32), s2, k));
      store(d + 48, blended<kOp>(load(d + 48), s3, k));
    }
  }
  for (; i + 4 <= n; i += 4) {
    __m128i s = load(src + i * 4);
    if constexpr (kTint) {
      if (kOp != Op::Copy && allZero(s, k)) continue;
      if constexpr (kOp == Op::Over) {
        store(dst + i * 4, tintedOver(load(dst + i * 4), s, tint16, k));
        continue;
      }
      s = mulBytes(s, tintV, k);
    }
    blend4<kOp>(dst + i * 4, s, k);
  }
  if (i < n) {
    uint8_t tmp[4 * 4];
    const uint8_t* s = src + i * 4;
    if constexpr (kTint) {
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
  const Consts k;
  __m128i tintV = k.zero;
  if constexpr (kTint) {
    uint32_t t;
    std::memcpy(&t, tint, 4);
    tintV = _mm_set1_epi32(static_cast<int>(t));
  }
  const __m128i tint16 = _mm_unpacklo_epi8(tintV, k.zero);
  for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride)
    row<kOp, kTint>(dst, src, n, tint, tintV, tint16, k);
}

// Four pixels per step: one 8-byte load per pixel brings it and its right-hand neighbour, two
// unpacks sort them into a register of left pixels and one of right pixels.
void resampleRow(uint8_t* out, const uint8_t* row, const ColumnPlan& plan, int n) {
  const Consts k;
  const int32_t* col = plan.columns;
  const uint16_t* weight = plan.weights;
  auto pair = [&](int i) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + static_cast<ptrdiff_t>(col[i]) * 4));
  };
  for (int i = 0; i < n; i += 4) {
    __m128i p01 = _mm_unpacklo_epi32(pair(i), pair(i + 1));      // l0 l1 r0 r1
    __m128i p23 = _mm_unpacklo_epi32(pair(i + 2), pair(i + 3));  // l2 l3 r2 r3
    __m128i left = _mm_unpacklo_epi64(p01, p23), right = _mm_unpackhi_epi64(p01, p23);
    __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weight + i));
    w = _mm_unpacklo_epi16(w, w);  // w0 w0 w1 w1 w2 w2 w3 w3
    __m128i wLo = _mm_unpacklo_epi32(w, w), wHi = _mm_unpackhi_epi32(w, w);
    __m128i lo = lerp16(_mm_unpacklo_epi8(left, k.zero), _mm_unpacklo_epi8(right, k.zero),
                        _mm_sub_epi16(k.c256, wLo), wLo, k);
    __m128i hi = lerp16(_mm_unpackhi_epi8(left, k.zero), _mm_unpackhi_epi8(right, k.zero),
                        _mm_sub_epi16(k.c256, wHi), wHi, k);
    store(out + i * 4, _mm_packus_epi16(lo, hi));
  }
}

void lerpRows(uint8_t* out, const uint8_t* top, const uint8_t* bottom, uint32_t w, int n) {
  const Consts k;
  const __m128i wb = _mm_set1_epi16(static_cast<int16_t>(w)),
                wa = _mm_set1_epi16(static_cast<int16_t>(256 - w));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i t = load(top + i * 4), b = load(bottom + i * 4);
    if (allZero(_mm_or_si128(t, b), k)) {  // clear above and below: clear
      store(out + i * 4, k.zero);
      continue;
    }
    __m128i lo = lerp16(_mm_unpacklo_epi8(t, k.zero), _mm_unpacklo_epi8(b, k.zero), wa, wb, k);
    __m128i hi = lerp16(_mm_unpackhi_epi8(t, k.zero), _mm_unpackhi_epi8(b, k.zero), wa, wb, k);
    store(out + i * 4, _mm_packus_epi16(lo, hi));
  }
  for (int j = i * 4; j < n * 4; ++j) out[j] = static_cast<uint8_t>(lerp8(top[j], bottom[j], w));
}

// Four pixels per step, kept in 16-bit lanes from the interpolation to the blend.
void lerpOver(uint8_t* dst, const uint8_t* top, const uint8_t* bottom, uint32_t w, int n) {
  const Consts k;
  const __m128i wb = _mm_set1_epi16(static_cast<int16_t>(w)),
                wa = _mm_set1_epi16(static_cast<int16_t>(256 - w));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i t = load(top + i * 4), b = load(bottom + i * 4);
    if (allZero(_mm_or_si128(t, b), k)) continue;  // a clear source changes nothing
    __m128i sLo = lerp16(_mm_unpacklo_epi8(t, k.zero), _mm_unpacklo_epi8(b, k.zero), wa, wb, k);
    __m128i sHi = lerp16(_mm_unpackhi_epi8(t, k.zero), _mm_unpackhi_epi8(b, k.zero), wa, wb, k);
    if (allOpaque(_mm_and_si128(t, b), k)) {  // opaque above and below: opaque
      store(dst + i * 4, _mm_packus_epi16(sLo, sHi));
      continue;
    }
    __m128i d = load(dst + i * 4);
    __m128i lo = div255w(_mm_mullo_epi16(_mm_unpacklo_epi8(d, k.zero), inverseAlphas16(sLo, k)), k);
    __m128i hi = div255w(_mm_mullo_epi16(_mm_unpackhi_epi8(d, k.zero), inverseAlphas16(sHi, k)), k);
    store(dst + i * 4, _mm_packus_epi16(_mm_add_epi16(sLo, lo), _mm_add_epi16(sHi, hi)));
  }
  if (i < n) {
    uint8_t run[4 * 4];
    for (int j = 0; j < (n - i) * 4; ++j)
      run[j] = static_cast<uint8_t>(lerp8(top[i * 4 + j], bottom[i * 4 + j], w));
    blendPixels<Op::Over>(dst + i * 4, run, n - i);
  }
}

// Two registers per step, so that the products of one overlap the other's.
void overSolid(uint8_t* dst, int n, uint32_t pixel) {
  const Consts k;
  const __m128i s = _mm_set1_epi32(static_cast<int>(pixel));
  const __m128i ia = inverseAlphas16(_mm_unpacklo_epi8(s, k.zero), k);  // the same for every pixel
  auto over4 = [&](__m128i d) {
    __m128i lo = div255w(_mm_mullo_epi16(_mm_unpacklo_epi8(d, k.zero), ia), k);
    __m128i hi = div255w(_mm_mullo_epi16(_mm_unpackhi_epi8(d, k.zero), ia), k);
    return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
  };
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m128i d0 = load(dst + i * 4), d1 = load(dst + i * 4 + 16);
    store(dst + i * 4, over4(d0));
    store(dst + i * 4 + 16, over4(d1));
  }
  for (; i + 4 <= n; i += 4) store(dst + i * 4, over4(load(dst + i * 4)));
  uint8_t run[4 * 4];
  for (int j = 0; j < 4; ++j) storePixel(run + j * 4, pixel);
  blendPixels<Op::Over>(dst + i * 4, run, n - i);
}

KernelSet makeSse2() {
  KernelSet set = plainKernels();
  set.name = "portable";
  set.over = span<Op::Over, false>;
  set.overTinted = span<Op::Over, true>;
  set.add = span<Op::Add, false>;
  set.addTinted = span<Op::Add, true>;
  set.copy = span<Op::Copy, false>;
  set.copyTinted = span<Op::Copy, true>;
  set.eraseAlpha = span<Op::EraseAlpha, false>;
  set.eraseAlphaTinted = span<Op::EraseAlpha, true>;
  set.eraseColor = span<Op::EraseColor, false>;
  set.eraseColorTinted = span<Op::EraseColor, true>;
  set.resampleRow = resampleRow;
  set.lerpRows = lerpRows;
  set.lerpOver = lerpOver;
  set.overSolid = overSolid;
  return set;
}

}  // namespace
}  // namespace engine::cpu
#endif

namespace engine::cpu {

const KernelSet* sse2Kernels() {
#ifdef BW_HAVE_SSE2_KERNELS
  static const KernelSet set = makeSse2();
  return &set;
#else
  return nullptr;
#endif
}

const KernelSet& portableKernels() {
  static const KernelSet& set = sse2Kernels() ? *sse2Kernels() : plainKernels();
  return set;
}

}  // namespace engine::cpu
