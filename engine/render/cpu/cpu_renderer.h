// The CPU renderer: draws into RGBA8 premultiplied Images at once (flush has nothing to do).
//
// Rasterising rules
// - A pixel is drawn when its centre (x + 0.5, y + 0.5) lies inside the quad (left and top edges
//   inclusive, right and bottom exclusive), so an axis-aligned quad whose edges sit on whole
//   pixels covers exactly the pixels between them. Edges are not anti-aliased.
// - Texels are sampled bilinearly at the pixel centre, clamped to the texel box of the source
//   rectangle (nothing outside it bleeds in). A quad that maps texel centres onto pixel centres
//   one to one (no rotation, scale +-1, whole-pixel offset) copies texels without filtering.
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

#include <vector>

#include "engine/render/renderer.h"

namespace engine::cpu {

struct KernelSet;

class CpuRenderer final : public Renderer {
 public:
  enum class Kernels {
    Best,      // the fastest set the processor has (AVX2 on most x86-64)
    Portable,  // plain C++ loops; the same bytes, used to check the fast set
  };
  explicit CpuRenderer(Kernels kernels = Kernels::Best);

  void pushTarget(Image* target) override;
  void popTarget() override;
  Image* currentTarget() override { return targets_.empty() ? nullptr : targets_.back(); }

  // Fills the whole target with `color` (straight alpha), whatever was there.
  void clear(Color4B color) override;
  void drawQuad(const DrawQuad& quad) override;
  void fillRect(Size size, const AffineTransform& transform, Color4B color, BlendFunc blend) override;

  // Name of the kernel set in use ("avx2", "portable").
  const char* kernelName() const;

 private:
  const KernelSet* kernels_;
  std::vector<Image*> targets_;
  std::vector<uint8_t> scratch_;  // one row of fetched or reversed source pixels
  std::vector<uint8_t> solid_;    // one row of a fillRect's colour
};

}  // namespace engine::cpu
