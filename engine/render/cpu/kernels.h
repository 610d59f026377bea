// The CPU renderer's inner loops: span kernels that blend one run of pixels of a row, the
// bilinear fetcher that fills a run of source pixels along an affine line, and the two passes
// of separable resampling. Each kernel set implements the formulas of pixel_ops.h bit for bit;
// the renderer picks the fastest set the processor has once, at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/blend.h"
#include "engine/render/cpu/pixel_ops.h"

namespace engine::cpu {

// Blends `rows` runs of n premultiplied source pixels onto destination pixels; consecutive runs
// are `dstStride` and `srcStride` bytes apart (a negative source stride walks up the picture).
// `tint` holds premultiplied multipliers (r, g, b, a) that scale each source pixel first; the
// untinted kernels ignore it. One call per rectangle keeps the per-row cost of small sprites
// and particles down.
using SpanFn = void (*)(uint8_t* dst, ptrdiff_t dstStride, const uint8_t* src, ptrdiff_t srcStride, int n,
                        int rows, const uint8_t* tint);

// Fills n pixels of `out` with bilinear samples starting at (s, t) and stepping (ds, dt) per
// pixel (16.16 fixed point, texel coordinates). `out` must have room for n rounded up to 8.
using FetchFn = void (*)(uint8_t* out, int n, const SampleSource& src, int32_t s, int32_t t, int32_t ds,
                         int32_t dt);

// The horizontal pass of separable resampling (a quad scaled without rotation), planned once per
// quad: output pixel i of a row is lerp8(row[columns[i]], row[columns[i] + 1], weights[i]) per
// channel, weights 0..256, and pixel columns[i] + 1 lies in the row. Both lists hold entries
// for n rounded up to 8 (the padding repeats the last real entry). Plain pointers, so that
// the vector kernels instantiate no library code under their target options.
//
// The plan also splits the pixels into blocks of eight for kernels that fetch a block's source
// pixels with plain loads and shuffle them into place instead of gathering them one by one.
// Block b reads a window of the row from pixel blockStart[b] on that holds every pixel it needs:
// nine pixels when blockLoads[b] is 1, 8 L when it is L = 2..kMaxBlockLoads; 0 means the block
// gathers (a squeeze below about a quarter, or a window that would leave the row). For those
// kernels each pixel is lerp8(left, right, w) of two pixels of the window (of the row, for a
// block that gathers), at `left[i]` and `right[i]` from its start: columns[i] and the one after
// it with weights[i], or, where weights[i] is 256 (the last column of the source box), that
// column twice with weight 0, which gives the same bytes. `spread` holds those weights times 128
// over the four channel lanes of each pixel, sixteen 16-bit lanes for the block's pixels 0, 1, 4
// and 5 and sixteen for 2, 3, 6 and 7 (the order 256-bit byte unpacks leave them in). With one
// window register (blockLoads 1), left[i] is at most 7 and right[i] at least 1.
constexpr int kMaxBlockLoads = 4;
struct ColumnPlan {
  const int32_t* columns;
  const uint16_t* weights;
  const int32_t* blockStart;
  const uint8_t* blockLoads;
  const int32_t* left;
  const int32_t* right;
  const int16_t* spread;

  // The plan of pixels `first` on (a multiple of 8).
  ColumnPlan from(int first) const {
    return {columns + first, weights + first, blockStart + first / 8, blockLoads + first / 8,
            left + first,    right + first,   spread + first * 4};
  }
};

// Fills the block fields of a plan (padded / 8 blocks; `padded` entries of left and right, 4
// padded of spread) from its first `padded` columns and weights (a multiple of 8) for source
// rows of `rowWidth` pixels.
void planBlocks(int32_t* blockStart, uint8_t* blockLoads, int32_t* left, int32_t* right, int16_t* spread,
                const int32_t* columns, const uint16_t* weights, int padded, int rowWidth);

// Fills n pixels of `out` (room for n rounded up to 8) from one source row through the plan.
using ResampleRowFn = void (*)(uint8_t* out, const uint8_t* row, const ColumnPlan& plan, int n);
// The vertical pass: out = lerp8(top, bottom, w) for each of the n * 4 bytes, w in 0..256. It
// writes exactly n pixels (`out` may be the target).
using LerpRowsFn = void (*)(uint8_t* out, const uint8_t* top, const uint8_t* bottom, uint32_t w, int n);
// The vertical pass and an untinted over in one: dst = over(dst, lerp8(top, bottom, w)) for n
// pixels, w in 0..256, the same bytes as the two steps one after the other.
using LerpOverFn = void (*)(uint8_t* dst, const uint8_t* top, const uint8_t* bottom, uint32_t w, int n);
// One premultiplied pixel (four bytes as loadPixel reads them) over n destination pixels: a
// translucent fill, whose source needs no loading and no tests.
using OverSolidFn = void (*)(uint8_t* dst, int n, uint32_t pixel);

struct KernelSet {
  const char* name;
  SpanFn over, overTinted;
  SpanFn add, addTinted;
  SpanFn copy, copyTinted;
  SpanFn eraseAlpha, eraseAlphaTinted;
  SpanFn eraseColor, eraseColorTinted;
  FetchFn bilinear;
  ResampleRowFn resampleRow;
  LerpRowsFn lerpRows;
  LerpOverFn lerpOver;
  OverSolidFn overSolid;
};

// Plain C++ loops that any processor compiles; ARM gets these, written for its vectoriser.
const KernelSet& plainKernels();
// The set for processors without AVX2: SSE2 on x86-64 (every such processor has it), the plain
// loops elsewhere.
const KernelSet& portableKernels();
// SSE2 (x86-64); nullptr where the build has none.
const KernelSet* sse2Kernels();
// AVX2 (x86-64); nullptr where the build or the processor has none.
const KernelSet* avx2Kernels();
// The fastest set this processor runs.
const KernelSet& bestKernels();

// Any factor pair, one pixel at a time (the pairs without a kernel of their own). A source
// factor of SRC_ALPHA counts as ONE: the source is already premultiplied (see cpu_renderer.h).
void blendSpanGeneric(uint8_t* dst, const uint8_t* src, int n, const uint8_t* tint, bool tinted,
                      BlendFunc blend);

}  // namespace engine::cpu
