// The CPU renderer: draws into RGBA8 premultiplied Images at once (flush has nothing to do).
//
// Rasterising rules
// - A pixel is drawn when its centre (x + 0.5, y + 0.5) lies inside the quad (left and top edges
//   inclusive, right and bottom exclusive), so an axis-aligned quad whose edges sit on whole
//   pixels covers exactly the pixels between them. Edges are not anti-aliased.
// - Texels are sampled bilinearly at the pixel centre, clamped to the texel box of the source
//   rectangle (nothing outside it bleeds in). A quad that maps texel centres onto pixel centres
//   one to one (no rotation, scale +-1, whole-pixel offset) copies texels without filtering.
// - A quad scaled or flipped without rotation is resampled separably: a table of source columns
//   and weights per quad, each source row it needs filtered horizontally once (from windows of
//   the row shuffled into place, not pixel by pixel, wherever the kernels can), one vertical
//   interpolation and one blend per target row (a copy or an untinted over in the same pass).
//   It gives the same bytes as the general bilinear path (the same sample positions, the same
//   rounding after each of the two steps); a horizontal pass that would copy texels one to one
//   reads the source row directly. Under a blend that a clear pixel leaves alone, each source row
//   is filtered and blended only between its first and last pixel that is not clear (found the
//   first time a draw reads the row, kept per texture version).
// - Only the covered span of each row is visited; runs of fully transparent source pixels are
//   skipped and fully opaque runs are copied.
//
// Blending: result = src * F_src + dst * F_dst per channel, clamped, on premultiplied colour.
// Every picture the engine holds is premultiplied, so a source factor of SRC_ALPHA is taken as
// ONE: a pair written for straight-alpha pictures, such as (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) or
// the additive (SRC_ALPHA, ONE), then gives what it gives on a straight picture (colour weighted
// once by alpha, not twice), and the alpha channel composites correctly into render textures.
// These pairs have kernels of their own: (ONE, ONE_MINUS_SRC_ALPHA), (ONE, ONE), (ONE, ZERO),
// (ZERO, ONE_MINUS_SRC_ALPHA), (ZERO, ONE_MINUS_SRC_COLOR), (ZERO, ONE) (draws nothing), and
// their SRC_ALPHA-source twins. Any other pair runs a per-pixel path with the same rule.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine::cpu {

struct KernelSet;

// A quad's table of source columns and weights with its blocks (see ColumnPlan in kernels.h),
// kept with what it was made from: a quad drawn the same way again (every frame, or in every
// band of one) reuses it.
struct ResamplePlan {
  struct Key {
    int32_t s0 = 0, ds = 0;
    int n = 0, x0 = 0, x1 = 0, rowWidth = 0;
    constexpr bool operator==(const Key&) const = default;
  } key;
  uint64_t lastUse = 0;
  std::vector<int32_t> columns;
  std::vector<uint16_t> weights;
  std::vector<int32_t> blockStart;
  std::vector<uint8_t> blockLoads;
  std::vector<int32_t> left, right;
  std::vector<int16_t> spread;
};

// The pixels of each row of a picture that are not clear: row y's all lie in [first[y], end[y])
// (first == end when the row is clear; first -1 while the row was not looked at). Kept per
// texture version, each row found the first time a draw needs it.
struct RowExtents {
  uint64_t version = 0;
  uint64_t lastUse = 0;
  std::vector<int32_t> first, end;
};

// Working memory of the separable path: the plans of the quads drawn lately and the last two
// source rows filtered through the current one, each with the pixels it holds correctly.
struct ResampleBuffers {
  static constexpr size_t kPlans = 8;
  std::vector<ResamplePlan> plans;
  uint64_t clock = 0;
  std::vector<uint8_t> rows[2];
  int rowOf[2] = {-1, -1};  // source row held by each, -1 for none
  int rowLo[2] = {0, 0}, rowHi[2] = {0, 0};
};

class CpuRenderer final : public Renderer {
 public:
  enum class Kernels {
    Best,      // the fastest set the processor has (AVX2 on most x86-64)
    Portable,  // what a processor without AVX2 gets: SSE2 on x86-64, the plain loops elsewhere
    Plain,     // the plain C++ loops every processor compiles (ARM's), for tests and benchmarks
  };
  explicit CpuRenderer(Kernels kernels = Kernels::Best);

  // Makes every renderer constructed afterwards with Kernels::Best use `kernels` instead (the
  // portable set, to measure what a processor without AVX2 gets). The environment variable
  // BW_CPU_KERNELS=portable (or =plain) sets the same at start-up.
  static void setDefaultKernels(Kernels kernels);

  void pushTarget(Image* target) override;
  // Draws into a texture's picture and keeps the texture's opacity current (see
  // Texture::markOpaque): a clear sets it, and a draw that can leave a pixel less than opaque
  // (a copy of translucent pixels, the erasing pairs, the generic ones) clears it.
  void pushTarget(Texture& texture) override;
  void popTarget() override;
  Image* currentTarget() override { return targets_.empty() ? nullptr : targets_.back().image; }

  // Fills the whole target with `color` (straight alpha), whatever was there.
  void clear(Color4B color) override;
  void drawQuad(const DrawQuad& quad) override;
  void fillRect(Size size, const AffineTransform& transform, Color4B color, BlendFunc blend) override;
  // Rows or parts of rows inside the box are not blended: every pixel outside it gets the bytes
  // of a full draw (sample positions are those of the whole span, whatever part is drawn).
  void setHiddenBox(PixelBox box) override {
    hidden_ = box;
    hiddenTarget_ = box.empty() ? nullptr : currentTarget();
  }

  // Name of the kernel set in use ("avx2", "portable", "plain").
  const char* kernelName() const;

  // Off: scaled quads take the general bilinear path too (tests and benchmarks compare them).
  void setSeparableScaling(bool on) { separable_ = on; }

 private:
  struct Target {
    Image* image;
    Texture* owner;  // the texture whose opacity drawing keeps current, or null
  };
  // Called before a draw: `may` when it can leave a pixel of the target less than opaque. A
  // texture target also gets a new version (its pixels are about to change).
  void noteMayLowerAlpha(bool may);

  const KernelSet* kernels_;
  std::vector<Target> targets_;
  bool separable_ = true;
  PixelBox hidden_;
  const Image* hiddenTarget_ = nullptr;  // the target the hidden box belongs to
  std::vector<uint8_t> scratch_;         // one row of fetched or reversed source pixels
  std::vector<uint8_t> solid_;           // one row of a fillRect's colour
  ResampleBuffers resample_;
  // The row extents of the pictures drawn lately with a blend a clear pixel leaves alone, the
  // rows of a new version unknown. A version is given extents the second time it is drawn: a
  // picture drawn into between any two draws (a paint layer while a stroke goes on) would pay for
  // looking at its rows every frame, and more than the draw then saves. nullptr the first time.
  static constexpr size_t kExtents = 48, kSeenOnce = 64;
  RowExtents* extentsOf(const Texture& texture, const Image& image);
  std::vector<RowExtents> extents_;
  std::vector<uint64_t> seenOnce_;  // versions drawn once so far, the oldest replaced first
  size_t seenNext_ = 0;
  uint64_t extentsClock_ = 0;
};

}  // namespace engine::cpu
