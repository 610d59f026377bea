// One picture drawn by two renderers, compared: equal within rounding, and nothing missing.
//
// Tolerance: a channel may differ by up to kChannelTolerance (3 of 255). The CPU renderer rounds
// to 8 bits after each step (the bilinear sample, the tint, the blend), the GPU once at the end
// in float, and llvmpipe places a bilinear sample with 8 bits of sub-texel precision against the
// CPU renderer's 16: each step is worth up to half a level to one level, three steps at most.
//
// Beyond that only edges may differ: which pixel a quad's edge covers when the edge passes
// (nearly) through a pixel centre, and where a scaled picture's hard edge is sampled, both
// decided by sub-pixel precision. So the pixels over the tolerance must be few overall (at most
// kOutlierFraction of the frame) and thin everywhere: in any 16x16 block at most kBlockOutliers
// (a 16-pixel edge through a block, once). A missing or misplaced sprite breaks both.
//
// The coarse mask: a block "has content" when its pixels are not all one colour (a channel's
// range above kFlatRange) and is flat when no channel ranges over more than kFlatRange. A block
// with content in one picture must not be flat in the other, so that a sprite on a flat
// background that one renderer left out is found however the tolerances above are set. A range
// between the two bounds matches either way: pixels within the tolerance move a block's range by
// up to twice the tolerance.
//
// Coarse sub-pixel precision: the rule above assumes a rasteriser that places vertices on a grid
// of 1/256 pixel (8 sub-pixel bits: llvmpipe, phone and desktop GPUs). One that snaps them to 1/16
// pixel (4 bits, the least OpenGL ES 2.0 allows; SwiftShader, the software WebGL of browsers)
// moves every corner by up to 1/32 pixel: whole edges through pixel centres flip, and the samples
// of a scaled picture move by as much, across every hard edge in the picture. kCoarseSubpixel
// allows for that: more outliers (1% of the frame, up to six edges through one block), and a
// block may gain or lose content in a sliver of at most two outlying pixels (a sprite's corner
// that covers a pixel centre in one and not in the other). The channel tolerance, and the mask
// everywhere else, stay: a missing sprite still fails.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/image.h"

namespace picture_diff {

inline constexpr int kChannelTolerance = 3;
inline constexpr double kOutlierFraction = 0.002;
inline constexpr int kBlock = 16;
inline constexpr int kBlockOutliers = 24;
inline constexpr int kFlatRange = 8;

// What a comparison allows beyond the channel tolerance.
struct Limits {
  double outlierFraction = kOutlierFraction;
  int blockOutliers = kBlockOutliers;
  int sliverPixels = 0;  // a mask mismatch in a block with at most this many outliers is let pass
};
inline constexpr Limits kCoarseSubpixel{0.01, 96, 2};

struct Result {
  Limits limits;
  bool sameSize = true;
  long pixels = 0;
  long outliers = 0;      // pixels with a channel beyond the tolerance
  int maxDifference = 0;  // the largest channel difference
  int worstBlock = 0;     // the most outliers in one block
  int maskMismatches = 0; // blocks with content in one picture and flat in the other
  int firstX = -1, firstY = -1;  // the first pixel beyond the tolerance, row by row
  bool passed() const {
    return sameSize && outliers <= static_cast<long>(limits.outlierFraction * static_cast<double>(pixels)) &&
           worstBlock <= limits.blockOutliers && maskMismatches == 0;
  }
  std::string describe() const {
    if (!sameSize) return "the sizes differ";
    char text[200];
    std::snprintf(text, sizeof text,
                  "max channel difference %d; %ld of %ld pixels beyond %d (%.3f%%); worst 16x16 block %d; "
                  "content-mask mismatches %d; first beyond at (%d, %d)",
                  maxDifference, outliers, pixels, kChannelTolerance,
                  pixels ? 100.0 * static_cast<double>(outliers) / static_cast<double>(pixels) : 0.0, worstBlock,
                  maskMismatches, firstX, firstY);
    return text;
  }
};

// The largest channel range of the block's pixels.
inline int blockRange(const engine::Image& image, int bx, int by) {
  uint8_t lo[4] = {255, 255, 255, 255}, hi[4] = {0, 0, 0, 0};
  for (int y = by; y < std::min(by + kBlock, image.height); ++y)
    for (int x = bx; x < std::min(bx + kBlock, image.width); ++x)
      for (int c = 0; c < 4; ++c) {
        lo[c] = std::min(lo[c], image.at(x, y)[c]);
        hi[c] = std::max(hi[c], image.at(x, y)[c]);
      }
  int range = 0;
  for (int c = 0; c < 4; ++c) range = std::max(range, hi[c] - lo[c]);
  return range;
}

inline Result compare(const engine::Image& a, const engine::Image& b, const Limits& limits = {}) {
  Result r;
  r.limits = limits;
  if (a.width != b.width || a.height != b.height) {
    r.sameSize = false;
    return r;
  }
  r.pixels = static_cast<long>(a.width) * a.height;
  for (int by = 0; by < a.height; by += kBlock)
    for (int bx = 0; bx < a.width; bx += kBlock) {
      int blockOutliers = 0, firstX = -1, firstY = -1;
      for (int y = by; y < std::min(by + kBlock, a.height); ++y)
        for (int x = bx; x < std::min(bx + kBlock, a.width); ++x) {
          int worst = 0;
          for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.at(x, y)[c] - b.at(x, y)[c]));
          r.maxDifference = std::max(r.maxDifference, worst);
          if (worst > kChannelTolerance) {
            ++blockOutliers;
            if (firstY < 0 || y < firstY || (y == firstY && x < firstX)) firstX = x, firstY = y;
          }
        }
      r.outliers += blockOutliers;
      if (firstY >= 0 && (r.firstY < 0 || firstY < r.firstY || (firstY == r.firstY && firstX < r.firstX)))
        r.firstX = firstX, r.firstY = firstY;
      r.worstBlock = std::max(r.worstBlock, blockOutliers);
      const int ra = blockRange(a, bx, by), rb = blockRange(b, bx, by);
      constexpr int kContent = kFlatRange + 2 * kChannelTolerance;
      if (((ra <= kFlatRange && rb > kContent) || (rb <= kFlatRange && ra > kContent)) &&
          blockOutliers > limits.sliverPixels)
        ++r.maskMismatches;
    }
  return r;
}

}  // namespace picture_diff
