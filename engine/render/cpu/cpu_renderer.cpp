#include "engine/render/cpu/cpu_renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/render/cpu/kernels.h"

namespace engine::cpu {
namespace {

// Geometry runs in double: a transform composed from floats inverts without losing the exact
// whole-pixel edges that the coverage rule depends on.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
};

Affine toAffine(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

bool invert(const Affine& m, Affine& out) {
  double det = m.a * m.d - m.b * m.c;
  if (!(std::abs(det) > 1e-12) || !std::isfinite(det)) return false;
  double inv = 1.0 / det;
  out = {m.d * inv,
         -m.b * inv,
         -m.c * inv,
         m.a * inv,
         (m.c * m.ty - m.d * m.tx) * inv,
         (m.b * m.tx - m.a * m.ty) * inv};
  return std::isfinite(out.tx) && std::isfinite(out.ty);
}

enum class BlendOp { None, Over, Add, Copy, EraseAlpha, EraseColor, Generic };

BlendOp classify(BlendFunc blend) {
  uint32_t s = blend.src == gl::SRC_ALPHA ? gl::ONE : blend.src;
  uint32_t d = blend.dst;
  if (s == gl::ONE && d == gl::ONE_MINUS_SRC_ALPHA) return BlendOp::Over;
  if (s == gl::ONE && d == gl::ONE) return BlendOp::Add;
  if (s == gl::ONE && d == gl::ZERO) return BlendOp::Copy;
  if (s == gl::ZERO && d == gl::ONE_MINUS_SRC_ALPHA) return BlendOp::EraseAlpha;
  if (s == gl::ZERO && d == gl::ONE_MINUS_SRC_COLOR) return BlendOp::EraseColor;
  if (s == gl::ZERO && d == gl::ONE) return BlendOp::None;
  return BlendOp::Generic;
}

// Ops under which a transparent (all-zero) source changes nothing.
bool zeroSourceIsNoop(BlendOp op) {
  return op == BlendOp::Over || op == BlendOp::Add || op == BlendOp::EraseAlpha || op == BlendOp::EraseColor;
}

// Whether drawing under `op` can leave a destination pixel of alpha 255 below it: over and
// add never can, a copy only of a source that is not opaque, the erasing and generic pairs can.
bool mayLowerAlpha(BlendOp op, bool opaqueSource) {
  switch (op) {
    case BlendOp::None:
    case BlendOp::Over:
    case BlendOp::Add:
      return false;
    case BlendOp::Copy:
      return !opaqueSource;
    default:
      return true;
  }
}

struct Blender {
  SpanFn fn = nullptr;  // nullptr: the generic path
  BlendFunc blend;
  uint8_t tint[4] = {255, 255, 255, 255};
  bool tinted = false;

  void operator()(uint8_t* dst, const uint8_t* src, int n) const { (*this)(dst, 0, src, 0, n, 1); }
  void operator()(uint8_t* dst, ptrdiff_t dstStride, const uint8_t* src, ptrdiff_t srcStride, int n,
                  int rows) const {
    if (fn) {
      fn(dst, dstStride, src, srcStride, n, rows, tint);
      return;
    }
    for (int r = 0; r < rows; ++r, dst += dstStride, src += srcStride)
      blendSpanGeneric(dst, src, n, tint, tinted, blend);
  }
};

Blender makeBlender(const KernelSet& k, BlendOp op, BlendFunc blend, Color4B tint) {
  Blender b;
  b.blend = blend;
  b.tint[0] = static_cast<uint8_t>(div255(uint32_t{tint.r} * tint.a));
  b.tint[1] = static_cast<uint8_t>(div255(uint32_t{tint.g} * tint.a));
  b.tint[2] = static_cast<uint8_t>(div255(uint32_t{tint.b} * tint.a));
  b.tint[3] = tint.a;
  b.tinted = (b.tint[0] & b.tint[1] & b.tint[2] & b.tint[3]) != 255;
  bool t = b.tinted;
  switch (op) {
    case BlendOp::Over:
      b.fn = t ? k.overTinted : k.over;
      break;
    case BlendOp::Add:
      b.fn = t ? k.addTinted : k.add;
      break;
    case BlendOp::Copy:
      b.fn = t ? k.copyTinted : k.copy;
      break;
    case BlendOp::EraseAlpha:
      b.fn = t ? k.eraseAlphaTinted : k.eraseAlpha;
      break;
    case BlendOp::EraseColor:
      b.fn = t ? k.eraseColorTinted : k.eraseColor;
      break;
    default:
      b.fn = nullptr;
      break;
  }
  return b;
}

// Clamps a (possibly infinite or NaN) coordinate to [0, limit] and makes it an int. These
// helpers stay inline (no libm calls): they run once or twice per row.
int clampToInt(double v, int limit) {
  if (!(v > 0.0)) return 0;
  if (!(v < limit)) return limit;
  return static_cast<int>(v);
}
// ceil(v) clamped to [0, limit].
int ceilClamped(double v, int limit) {
  int i = clampToInt(v, limit);
  return i < limit && i < v ? i + 1 : i;
}
// floor(v) clamped to [0, limit].
int floorClamped(double v, int limit) { return clampToInt(v, limit); }

long roundToLong(double v) {
  constexpr double kLimit = 1e15;
  v = v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v);
  return static_cast<long>(v < 0 ? v - 0.5 : v + 0.5);
}
int roundToInt(double v) { return static_cast<int>(std::clamp<long>(roundToLong(v), -(1L << 30), 1L << 30)); }

// Which target pixels have their centre inside the local rectangle [0, w) x [0, h).
class Coverage {
 public:
  Coverage(const Affine& toTarget, const Affine& toLocal, double w, double h, int targetW, int targetH)
      : inv_(toLocal), w_(w), h_(h), targetW_(targetW) {
    double ys[4] = {toTarget.ty, toTarget.b * w + toTarget.ty, toTarget.d * h + toTarget.ty,
                    toTarget.b * w + toTarget.d * h + toTarget.ty};
    double minY = std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]));
    double maxY = std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]));
    rowBegin_ = floorClamped(minY, targetH);
    rowEnd_ = ceilClamped(maxY, targetH);
    // No rotation: u depends on x alone and v on y alone, so one span serves every row.
    axisAligned_ = inv_.c == 0.0 && inv_.b == 0.0;
    if (axisAligned_) {
      double lo, hi;
      if (!interval(inv_.d, inv_.ty, h_, lo, hi)) {
        rowEnd_ = rowBegin_;
      } else {
        rowBegin_ = std::max(rowBegin_, ceilClamped(lo - 0.5, targetH));
        rowEnd_ = std::min(rowEnd_, ceilClamped(hi - 0.5, targetH));
      }
      fixedSpan_ = interval(inv_.a, inv_.tx, w_, lo, hi) && pixelRange(lo, hi, spanBegin_, spanEnd_);
    }
  }

  int rowBegin() const { return rowBegin_; }
  // True when every row has the same span.
  bool axisAligned() const { return axisAligned_; }
  int rowEnd() const { return rowEnd_; }

  // The covered pixels [x0, x1) of row `py`; false when there are none.
  bool span(int py, int& x0, int& x1) const {
    if (axisAligned_) {
      x0 = spanBegin_;
      x1 = spanEnd_;
      return fixedSpan_;
    }
    double y = py + 0.5, lo1, hi1, lo2, hi2;
    if (!interval(inv_.a, inv_.c * y + inv_.tx, w_, lo1, hi1)) return false;
    if (!interval(inv_.b, inv_.d * y + inv_.ty, h_, lo2, hi2)) return false;
    return pixelRange(std::max(lo1, lo2), std::min(hi1, hi2), x0, x1);
  }

 private:
  // The x interval [lo, hi) on which 0 <= k * x + b < len.
  static bool interval(double k, double b, double len, double& lo, double& hi) {
    if (std::abs(k) < 1e-12) {
      if (!(b >= 0.0 && b < len)) return false;
      lo = -std::numeric_limits<double>::infinity();
      hi = std::numeric_limits<double>::infinity();
      return true;
    }
    double x0 = -b / k, x1 = (len - b) / k;
    lo = std::min(x0, x1);
    hi = std::max(x0, x1);
    return true;
  }
  // Pixels whose centre lies in [lo, hi), clipped to the target.
  bool pixelRange(double lo, double hi, int& x0, int& x1) const {
    x0 = ceilClamped(lo - 0.5, targetW_);
    x1 = ceilClamped(hi - 0.5, targetW_);
    return x1 > x0;
  }

  Affine inv_;
  double w_, h_;
  int targetW_;
  int rowBegin_ = 0, rowEnd_ = 0;
  bool axisAligned_ = false;
  bool fixedSpan_ = false;
  int spanBegin_ = 0, spanEnd_ = 0;
};

// 16.16 fixed point, rounded, saturated (a degenerate transform gives clamped nonsense, never
// undefined behaviour: the fetchers clamp every sample into the source box).
int32_t toFixed(double v) {
  double f = v * 65536.0;
  constexpr double kLimit = 2147483520.0;
  if (!(f > -kLimit)) return static_cast<int32_t>(-kLimit);
  if (!(f < kLimit)) return static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(f < 0 ? f - 0.5 : f + 0.5);
}

bool near(double v, double target, double eps) { return std::abs(v - target) <= eps; }

void fillPixels(uint8_t* p, int n, uint32_t value) {
  for (int i = 0; i < n; ++i) storePixel(p + i * 4, value);
}

uint32_t premultiplied(Color4B c) {
  uint8_t p[4] = {static_cast<uint8_t>(div255(uint32_t{c.r} * c.a)),
                  static_cast<uint8_t>(div255(uint32_t{c.g} * c.a)),
                  static_cast<uint8_t>(div255(uint32_t{c.b} * c.a)), c.a};
  return loadPixel(p);
}

// Calls part(a, b) for the pieces of row py's span [x0, x1) outside `hidden` (none when the box
// hides it all).
template <class Part>
void visibleParts(const PixelBox& hidden, int py, int x0, int x1, Part&& part) {
  if (py < hidden.y0 || py >= hidden.y1 || x1 <= hidden.x0 || x0 >= hidden.x1) {
    part(x0, x1);
    return;
  }
  if (x0 < hidden.x0) part(x0, hidden.x0);
  if (x1 > hidden.x1) part(hidden.x1, x1);
}

bool rowHidden(const PixelBox& hidden, int py, int x0, int x1) {
  return py >= hidden.y0 && py < hidden.y1 && x0 >= hidden.x0 && x1 <= hidden.x1;
}

// The plan of columns and weights for output pixels s0 + i ds, i < n, in the source box
// [x0, x1] of rows `rowWidth` pixels long: from the cache when a quad was drawn so lately.
const ResamplePlan& planFor(ResampleBuffers& buf, const ResamplePlan::Key& key) {
  ++buf.clock;
  for (ResamplePlan& p : buf.plans)
    if (p.key == key) {
      p.lastUse = buf.clock;
      return p;
    }
  ResamplePlan* plan;
  if (buf.plans.size() < ResampleBuffers::kPlans) {
    buf.plans.reserve(ResampleBuffers::kPlans);
    plan = &buf.plans.emplace_back();
  } else {
    plan = &*std::min_element(buf.plans.begin(), buf.plans.end(),
                              [](const ResamplePlan& l, const ResamplePlan& r) { return l.lastUse < r.lastUse; });
  }
  plan->key = key;
  plan->lastUse = buf.clock;
  const int n = key.n, padded = (n + 7) & ~7;
  plan->columns.resize(padded);
  plan->weights.resize(padded);
  plan->blockStart.resize(padded / 8);
  plan->blockLoads.resize(padded / 8);
  plan->left.resize(padded);
  plan->right.resize(padded);
  plan->spread.resize(static_cast<size_t>(padded) * 4);
  const int64_t sMin = int64_t{key.x0} * 65536, sMax = int64_t{key.x1} * 65536;
  for (int i = 0; i < padded; ++i) {
    // Entries past n repeat the last one: they keep the kernels' reads inside the row and
    // the last block's window as narrow as its real pixels need.
    int64_t s = std::clamp(int64_t{key.s0} + int64_t{std::min(i, n - 1)} * key.ds, sMin, sMax);
    int ix = static_cast<int>(s >> 16);
    uint16_t w = static_cast<uint16_t>((s >> 8) & 0xFF);
    if (ix == key.x1) ix -= 1, w = 256;  // the last column (weight 0) as the right one of a pair
    plan->columns[i] = ix;
    plan->weights[i] = w;
  }
  planBlocks(plan->blockStart.data(), plan->blockLoads.data(), plan->left.data(), plan->right.data(),
             plan->spread.data(), plan->columns.data(), plan->weights.data(), padded, key.rowWidth);
  return *plan;
}

// Whether pixels [i, i + 8) of `row` are all clear.
bool clearBlock(const uint8_t* row, int i) {
  uint64_t w[4];
  std::memcpy(w, row + static_cast<size_t>(i) * 4, sizeof w);
  return (w[0] | w[1] | w[2] | w[3]) == 0;
}

// Row y's extent: scanned from both ends the first time it is asked for.
void rowExtent(RowExtents& e, const Image& image, int y, int& first, int& end) {
  if (e.first[y] < 0) {
    const uint8_t* row = image.row(y);
    int a = 0, b = image.width;
    while (a + 8 <= b && clearBlock(row, a)) a += 8;
    while (a < b && loadPixel(row + static_cast<size_t>(a) * 4) == 0) ++a;
    while (b - 8 >= a && clearBlock(row, b - 8)) b -= 8;
    while (b > a && loadPixel(row + static_cast<size_t>(b - 1) * 4) == 0) --b;
    e.first[y] = a;
    e.end[y] = b;
  }
  first = e.first[y];
  end = e.end[y];
}

// The separable path for a quad without rotation (sc = tb = 0): the general path's sample
// positions, s = s0 + i ds along every row and t per row, with its rounding. False when the
// source box is a single column (the horizontal pairs need two).
//
// With `extents` (a blend under which a clear source pixel changes nothing, a source box as wide
// as the picture), each source row is filtered only over the output pixels its pixels that are
// not clear reach, and each target row blended only over what its two source rows reach: every
// other output pixel is clear.
bool drawScaled(ResampleBuffers& buf, const KernelSet& kernels, const Blender& blend, Image& target,
                const Image& image, const SampleSource& src, const Coverage& coverage, double sa, double se,
                double td, double tf, std::vector<uint8_t>& scratch, const PixelBox& hidden,
                RowExtents* extents) {
  if (src.x1 <= src.x0) return false;
  int x0, x1;
  if (!coverage.span(coverage.rowBegin(), x0, x1)) return true;
  const int n = x1 - x0, padded = (n + 7) & ~7;
  const int32_t ds = toFixed(sa), s0 = toFixed(sa * (x0 + 0.5) + se);
  const int64_t sMin = int64_t{src.x0} * 65536, sMax = int64_t{src.x1} * 65536;
  // Pixel i of every row is texel s0 / 65536 + i: the source rows are used as they are.
  const bool unfiltered =
      ds == 65536 && (s0 & 0xFFFF) == 0 && s0 >= sMin && s0 + int64_t{n - 1} * 65536 <= sMax;
  ColumnPlan plan{};
  if (!unfiltered) {
    const ResamplePlan& p = planFor(buf, {s0, ds, n, src.x0, src.x1, image.width});
    plan = {p.columns.data(), p.weights.data(), p.blockStart.data(), p.blockLoads.data(),
            p.left.data(),    p.right.data(),   p.spread.data()};
    for (auto& r : buf.rows)
      if (r.size() < static_cast<size_t>(padded) * 4) r.resize(static_cast<size_t>(padded) * 4);
    buf.rowOf[0] = buf.rowOf[1] = -1;
  }
  // The output pixels [lo, hi) that source row iy can make other than clear.
  auto reach = [&](int iy, int& lo, int& hi) {
    lo = 0, hi = n;
    if (!extents) return;
    int first, end;
    rowExtent(*extents, image, iy, first, end);
    if (first >= end) {
      lo = hi = 0;
      return;
    }
    if (unfiltered) {
      const int c0 = s0 >> 16;
      lo = std::clamp(first - c0, 0, n), hi = std::clamp(end - c0, 0, n);
      return;
    }
    // Pixel i reads columns[i] and the one after it; the columns run one way along the row.
    const int32_t* c = plan.columns;
    if (ds >= 0) {
      lo = static_cast<int>(std::partition_point(c, c + n, [&](int32_t v) { return v < first - 1; }) - c);
      hi = static_cast<int>(std::partition_point(c, c + n, [&](int32_t v) { return v < end; }) - c);
    } else {
      lo = static_cast<int>(std::partition_point(c, c + n, [&](int32_t v) { return v >= end; }) - c);
      hi = static_cast<int>(std::partition_point(c, c + n, [&](int32_t v) { return v >= first - 1; }) - c);
    }
    if (hi < lo) hi = lo;
  };
  // Source row iy filtered, kept in one of two slots; `keep` is a row whose slot must survive.
  // Its pixels [lo, hi) are right afterwards (those it cannot reach cleared).
  auto filtered = [&](int iy, int keep, int lo, int hi) -> const uint8_t* {
    if (unfiltered) return image.at(static_cast<int>(s0 >> 16), iy);
    int slot = buf.rowOf[0] == iy ? 0 : buf.rowOf[1] == iy ? 1 : -1;
    uint8_t* out;
    if (slot < 0) {
      slot = buf.rowOf[0] == keep ? 1 : 0;
      out = buf.rows[slot].data();
      int a, b;
      reach(iy, a, b);
      if (a < b) {
        const int a8 = a & ~7;
        kernels.resampleRow(out + static_cast<size_t>(a8) * 4, image.row(iy), plan.from(a8), b - a8);
        a = a8;
      }
      buf.rowOf[slot] = iy;
      buf.rowLo[slot] = a, buf.rowHi[slot] = b;
    }
    out = buf.rows[slot].data();
    int& have0 = buf.rowLo[slot];
    int& have1 = buf.rowHi[slot];
    if (have0 >= have1) {
      std::memset(out + static_cast<size_t>(lo) * 4, 0, static_cast<size_t>(hi - lo) * 4);
      have0 = lo, have1 = hi;
    } else {
      if (lo < have0) std::memset(out + static_cast<size_t>(lo) * 4, 0, static_cast<size_t>(have0 - lo) * 4), have0 = lo;
      if (hi > have1) std::memset(out + static_cast<size_t>(have1) * 4, 0, static_cast<size_t>(hi - have1) * 4), have1 = hi;
    }
    return out;
  };
  const int32_t tMin = src.y0 * 65536, tMax = src.y1 * 65536;
  const bool copies = blend.fn == kernels.copy, overs = blend.fn == kernels.over;
  for (int py = coverage.rowBegin(); py < coverage.rowEnd(); ++py) {
    if (rowHidden(hidden, py, x0, x1)) continue;
    const int32_t t = std::clamp(toFixed(td * (py + 0.5) + tf), tMin, tMax);
    const int iy = t >> 16, iy1 = std::min(iy + 1, src.y1);
    const uint32_t fy = (static_cast<uint32_t>(t) >> 8) & 0xFFu;
    // The output pixels [lo, hi) this row can change.
    int lo, hi;
    reach(iy, lo, hi);
    if (fy != 0 && extents) {
      int lo1, hi1;
      reach(iy1, lo1, hi1);
      if (lo1 < hi1) lo = lo < hi ? std::min(lo, lo1) : lo1, hi = std::max(hi, hi1);
    }
    if (lo >= hi) continue;
    const uint8_t* row = filtered(iy, iy1, lo, hi);
    if (fy != 0) {  // fy == 0 leaves the upper row as it is
      const uint8_t* next = filtered(iy1, iy, lo, hi);
      if (copies || overs) {  // a plain copy or over interpolates straight into the target
        visibleParts(hidden, py, x0 + lo, x0 + hi, [&](int a, int b) {
          const size_t skip = static_cast<size_t>(a - x0) * 4;
          (copies ? kernels.lerpRows : kernels.lerpOver)(target.at(a, py), row + skip, next + skip, fy,
                                                         b - a);
        });
        continue;
      }
      const size_t skip = static_cast<size_t>(lo) * 4;
      kernels.lerpRows(scratch.data() + skip, row + skip, next + skip, fy, hi - lo);
      row = scratch.data();
    }
    visibleParts(hidden, py, x0 + lo, x0 + hi,
                 [&](int a, int b) { blend(target.at(a, py), row + (a - x0) * 4, b - a); });
  }
  return true;
}

}  // namespace

namespace {
CpuRenderer::Kernels& defaultKernels() {
  static CpuRenderer::Kernels kernels = [] {
    const char* v = std::getenv("BW_CPU_KERNELS");
    if (v && std::strcmp(v, "portable") == 0) return CpuRenderer::Kernels::Portable;
    if (v && std::strcmp(v, "plain") == 0) return CpuRenderer::Kernels::Plain;
    return CpuRenderer::Kernels::Best;
  }();
  return kernels;
}
}  // namespace

void CpuRenderer::setDefaultKernels(Kernels kernels) { defaultKernels() = kernels; }

namespace {
const KernelSet& kernelSet(CpuRenderer::Kernels kernels) {
  switch (kernels) {
    case CpuRenderer::Kernels::Plain:
      return plainKernels();
    case CpuRenderer::Kernels::Portable:
      return portableKernels();
    case CpuRenderer::Kernels::Best:
      break;
  }
  return bestKernels();
}
}  // namespace

CpuRenderer::CpuRenderer(Kernels kernels)
    : kernels_(&kernelSet(kernels == Kernels::Best ? defaultKernels() : kernels)) {}

RowExtents* CpuRenderer::extentsOf(const Texture& texture, const Image& image) {
  const uint64_t version = texture.version();
  ++extentsClock_;
  for (RowExtents& e : extents_)
    if (e.version == version) {
      e.lastUse = extentsClock_;
      return &e;
    }
  auto seen = std::find(seenOnce_.begin(), seenOnce_.end(), version);
  if (seen == seenOnce_.end()) {
    if (seenOnce_.size() < kSeenOnce) {
      seenOnce_.push_back(version);
    } else {
      seenOnce_[seenNext_] = version;
      seenNext_ = (seenNext_ + 1) % kSeenOnce;
    }
    return nullptr;
  }
  *seen = 0;  // no texture has version 0
  RowExtents* e;
  if (extents_.size() < kExtents) {
    extents_.reserve(kExtents);
    e = &extents_.emplace_back();
  } else {
    e = &*std::min_element(extents_.begin(), extents_.end(),
                           [](const RowExtents& l, const RowExtents& r) { return l.lastUse < r.lastUse; });
  }
  e->version = version;
  e->lastUse = extentsClock_;
  e->first.assign(image.height, -1);
  e->end.assign(image.height, 0);
  return e;
}

const char* CpuRenderer::kernelName() const { return kernels_->name; }

void CpuRenderer::pushTarget(Image* target) {
  assert(target);
  targets_.push_back({target, nullptr});
}

void CpuRenderer::pushTarget(Texture& texture) {
  targets_.push_back({&texture.imageForTrackedDrawing(), &texture});
}

void CpuRenderer::noteMayLowerAlpha(bool may) {
  Texture* owner = targets_.back().owner;
  if (!owner) return;
  if (may) owner->markOpaque(false);
  owner->renewVersion();
}

void CpuRenderer::popTarget() {
  assert(!targets_.empty());
  if (!targets_.empty()) targets_.pop_back();
}

void CpuRenderer::clear(Color4B color) {
  Image* target = currentTarget();
  if (!target || target->empty()) return;
  if (Texture* owner = targets_.back().owner) {
    owner->markOpaque(color.a == 255);
    owner->renewVersion();
  }
  fillPixels(target->row(0), target->width, premultiplied(color));
  for (int y = 1; y < target->height; ++y)
    std::memcpy(target->row(y), target->row(0), static_cast<size_t>(target->width) * 4);
}

void CpuRenderer::drawQuad(const DrawQuad& quad) {
  Image* target = currentTarget();
  if (!target || target->empty() || !quad.texture) return;
  const PixelBox hidden = target == hiddenTarget_ ? hidden_ : PixelBox{};
  const Image& image = quad.texture->image();
  if (image.empty()) return;
  BlendOp op = classify(quad.blend);
  if (op == BlendOp::None || (quad.tint.a == 0 && zeroSourceIsNoop(op))) return;
  // An opaque picture drawn over anything at full strength replaces what is there.
  const Color4B& tint = quad.tint;
  if (op == BlendOp::Over && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255 &&
      quad.texture->isOpaque())
    op = BlendOp::Copy;
  noteMayLowerAlpha(mayLowerAlpha(op, tint.a == 255 && quad.texture->isOpaque()));

  const double sx = quad.sourceRect.origin.x, sy = quad.sourceRect.origin.y;
  const double w = quad.sourceRect.size.width, h = quad.sourceRect.size.height;
  if (!(w > 0.0 && h > 0.0)) return;
  SampleSource src;
  src.pixels = image.pixels.data();
  src.stride = image.width;
  src.x0 = std::max(0, roundToInt(sx));
  src.y0 = std::max(0, roundToInt(sy));
  src.x1 = std::min(image.width - 1, roundToInt(sx + w) - 1);
  src.y1 = std::min(image.height - 1, roundToInt(sy + h) - 1);
  if (src.x1 < src.x0 || src.y1 < src.y0) return;

  Affine toTarget = toAffine(quad.transform), toLocal;
  if (!invert(toTarget, toLocal)) return;
  Coverage coverage(toTarget, toLocal, w, h, target->width, target->height);
  if (coverage.rowEnd() <= coverage.rowBegin()) return;

  // Target pixel centre (x, y) -> sample position in texel coordinates (texel centres on
  // integers): s = sa x + sc y + se, t = tb x + td y + tf.
  double sa = toLocal.a, sc = toLocal.c, se = toLocal.tx + sx - 0.5;
  if (quad.flipX) sa = -sa, sc = -sc, se = sx + w - toLocal.tx - 0.5;
  double tb = -toLocal.b, td = -toLocal.d, tf = sy + h - toLocal.ty - 0.5;
  if (quad.flipY) tb = -tb, td = -td, tf = toLocal.ty + sy - 0.5;

  const Blender blend = makeBlender(*kernels_, op, quad.blend, quad.tint);
  size_t need = (static_cast<size_t>(target->width) + 16) * 4;
  if (scratch_.size() < need) scratch_.resize(need);

  // One texel per pixel, no filtering: unit scale, no rotation, texel centres on pixel centres
  // (within 1/512 pixel, below what an 8-bit bilinear weight can show).
  constexpr double kSlopeEps = 1e-6, kOffsetEps = 1.0 / 512.0;
  bool direct = near(std::abs(sa), 1.0, kSlopeEps) && near(sc, 0.0, kSlopeEps) && near(tb, 0.0, kSlopeEps) &&
                near(std::abs(td), 1.0, kSlopeEps);
  if (direct) {
    double s0 = sa * 0.5 + se, t0 = td * 0.5 + tf;
    direct = near(s0, static_cast<double>(roundToLong(s0)), kOffsetEps) &&
             near(t0, static_cast<double>(roundToLong(t0)), kOffsetEps);
  }

  if (direct) {
    // Texel index = dir * pixel + offset on both axes: integers only from here on.
    const int dirX = sa > 0 ? 1 : -1, dirY = td > 0 ? 1 : -1;
    const long offX = roundToLong(sa * 0.5 + se), offY = roundToLong(td * 0.5 + tf);
    if (coverage.axisAligned() && dirX > 0) {
      // The whole rectangle in one kernel call, clipped so every texel index stays inside the
      // source box (guards rounding at the quad's edges).
      int x0, x1;
      if (!coverage.span(coverage.rowBegin(), x0, x1)) return;
      long ix0 = std::max<long>(x0 + offX, src.x0), ix1 = std::min<long>(x1 + offX, src.x1 + 1);
      long pyLo = dirY > 0 ? src.y0 - offY : offY - src.y1, pyHi = dirY > 0 ? src.y1 - offY : offY - src.y0;
      long py0 = std::max<long>(coverage.rowBegin(), pyLo), py1 = std::min<long>(coverage.rowEnd(), pyHi + 1);
      if (ix1 <= ix0 || py1 <= py0) return;
      const ptrdiff_t srcStride = ptrdiff_t{dirY} * image.width * 4;
      // Pixels [px0, px1) x [r0, r1), one kernel call.
      auto rect = [&](long px0, long px1, long r0, long r1) {
        if (px1 <= px0 || r1 <= r0) return;
        blend(target->at(static_cast<int>(px0), static_cast<int>(r0)), ptrdiff_t{target->width} * 4,
              image.at(static_cast<int>(px0 + offX), static_cast<int>(dirY * r0 + offY)), srcStride,
              static_cast<int>(px1 - px0), static_cast<int>(r1 - r0));
      };
      const long px0 = ix0 - offX, px1 = ix1 - offX;
      const PixelBox& h = hidden;
      if (h.empty() || h.y1 <= py0 || h.y0 >= py1 || h.x1 <= px0 || h.x0 >= px1) {
        rect(px0, px1, py0, py1);
        return;
      }
      const long b0 = std::max<long>(py0, h.y0), b1 = std::min<long>(py1, h.y1);
      rect(px0, px1, py0, b0);                       // above the box
      rect(px0, std::min<long>(px1, h.x0), b0, b1);  // beside it, left
      rect(std::max<long>(px0, h.x1), px1, b0, b1);  // and right
      rect(px0, px1, b1, py1);                       // below it
      return;
    }
    for (int py = coverage.rowBegin(); py < coverage.rowEnd(); ++py) {
      long iy = dirY * long{py} + offY;
      if (iy < src.y0 || iy > src.y1) continue;
      int x0, x1;
      if (!coverage.span(py, x0, x1)) continue;
      // Keep every texel index inside the source box (guards rounding at the quad's edges).
      long ix = dirX * long{x0} + offX;
      long first = dirX > 0 ? src.x0 : src.x1;
      if ((ix - first) * dirX < 0) {
        x0 += static_cast<int>((first - ix) * dirX);
        ix = first;
      }
      long room = dirX > 0 ? src.x1 - ix + 1 : ix - src.x0 + 1;
      int n = static_cast<int>(std::min<long>(x1 - x0, room));
      if (n <= 0) continue;
      if (rowHidden(hidden, py, x0, x0 + n)) continue;
      const uint8_t* s = image.at(static_cast<int>(ix), static_cast<int>(iy));
      if (dirX < 0) {
        uint8_t* r = scratch_.data();
        for (int i = 0; i < n; ++i) std::memcpy(r + i * 4, s - i * 4, 4);
        s = r;
      }
      const int start = x0;
      visibleParts(hidden, py, x0, x0 + n,
                   [&](int a, int b) { blend(target->at(a, py), s + (a - start) * 4, b - a); });
    }
    return;
  }

  if (separable_ && coverage.axisAligned() &&
      drawScaled(resample_, *kernels_, blend, *target, image, src, coverage, sa, se, td, tf, scratch_, hidden,
                 // Atlases aside: a frame of one would find the extents of its neighbours' rows.
                 zeroSourceIsNoop(op) && src.x0 == 0 && src.x1 == image.width - 1 ? extentsOf(*quad.texture, image)
                                                                                     : nullptr))
    return;

  const int32_t ds = toFixed(sa), dt = toFixed(tb);
  for (int py = coverage.rowBegin(); py < coverage.rowEnd(); ++py) {
    int x0, x1;
    if (!coverage.span(py, x0, x1)) continue;
    if (rowHidden(hidden, py, x0, x1)) continue;
    double x = x0 + 0.5, y = py + 0.5;
    int32_t s0 = toFixed(sa * x + sc * y + se), t0 = toFixed(tb * x + td * y + tf);
    int n = x1 - x0;
    kernels_->bilinear(scratch_.data(), n, src, s0, t0, ds, dt);
    const int first = x0;
    visibleParts(hidden, py, x0, x1,
                 [&](int a, int b) { blend(target->at(a, py), scratch_.data() + (a - first) * 4, b - a); });
  }
}

void CpuRenderer::fillRect(Size size, const AffineTransform& transform, Color4B color, BlendFunc blendFunc) {
  Image* target = currentTarget();
  if (!target || target->empty()) return;
  const PixelBox hidden = target == hiddenTarget_ ? hidden_ : PixelBox{};
  BlendOp op = classify(blendFunc);
  if (op == BlendOp::None || (color.a == 0 && zeroSourceIsNoop(op))) return;
  if (op == BlendOp::Over && color.a == 255) op = BlendOp::Copy;
  noteMayLowerAlpha(mayLowerAlpha(op, color.a == 255));
  if (!(size.width > 0.0f && size.height > 0.0f)) return;

  Affine toTarget = toAffine(transform), toLocal;
  if (!invert(toTarget, toLocal)) return;
  Coverage coverage(toTarget, toLocal, size.width, size.height, target->width, target->height);
  if (coverage.rowEnd() <= coverage.rowBegin()) return;

  if (op == BlendOp::Over) {  // translucent (an opaque one is a copy): a kernel of its own
    const uint32_t pixel = premultiplied(color);
    for (int py = coverage.rowBegin(); py < coverage.rowEnd(); ++py) {
      int x0, x1;
      if (coverage.span(py, x0, x1))
        visibleParts(hidden, py, x0, x1,
                     [&](int a, int b) { kernels_->overSolid(target->at(a, py), b - a, pixel); });
    }
    return;
  }
  size_t need = static_cast<size_t>(target->width) * 4;
  if (solid_.size() < need) solid_.resize(need);
  fillPixels(solid_.data(), target->width, premultiplied(color));
  const Blender blend = makeBlender(*kernels_, op, blendFunc, Color4B{255, 255, 255, 255});
  for (int py = coverage.rowBegin(); py < coverage.rowEnd(); ++py) {
    int x0, x1;
    if (coverage.span(py, x0, x1))
      visibleParts(hidden, py, x0, x1, [&](int a, int b) { blend(target->at(a, py), solid_.data(), b - a); });
  }
}

}  // namespace engine::cpu
